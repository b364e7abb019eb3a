#pragma once
// Who has the keyboard, and whether the operator is at the program, asked of
// the window system. Long work (a download, a printout) holds the event loop:
// meanwhile the operator may have gone to type in another program, and the
// program's own view of its windows is only as fresh as the last events it
// handled (on X11, Qt even waits a moment after losing the focus before it
// says so).
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace ostrel {

// Where the keys go now, as the window system says.
struct Lecture_Clavier {
    // A window of another program has the keyboard.
    bool ailleurs = false;
    // Told by the window under the pointer, not by the focus: the focus was
    // on no window, on the root window, or follows the pointer. That is how
    // X stands with no window manager (the keyboard falls back to the root
    // when a dialog closes), and also a moment that a window manager passes
    // through between two windows, which one answer cannot tell apart.
    bool par_pointeur = false;
};

// On X11 the server is asked which window has the input focus: one of the
// program's (or a window inside one), another program's, or none of them,
// and then the window under the pointer is asked for (one of the program's,
// or the bare root, is no other program's). Where the window system cannot
// be asked, the program's own view stands for it (none of its windows has
// the focus means elsewhere).
Lecture_Clavier Lire_Clavier();
bool Clavier_Ailleurs();

// Tests script the answer (always told by the focus); an empty function
// gives the window system's back.
void Definir_Clavier_Ailleurs(std::function<bool()> source);

// Whether the operator is at the program: the one question that the boxes,
// the dialogs and the window helpers ask before they come forward.
enum class Presence {
    Ici,
    // Only the pointer says so: it may be a passing moment; a box waits
    // until it has held a while, and a window stays where it is.
    Sans_Doute_Ici,
    Ailleurs,
};
// The operator is here when nobody touched keyboard or pointer anywhere
// since their last press or release in one of the program's windows: the X
// server's record of the last input of any device (MIT-SCREEN-SAVER) against
// the server times of the program's own input; the release of a key pressed
// here is part of that keystroke wherever X sent it (a box that closes on the
// press leaves the keyboard to the root). Then the answer is Ici however long
// the work took and wherever the pointer rests, unless the focus itself is
// on another program's window: something gave the keyboard away, and the
// next key goes there. When someone used keyboard or pointer since, where
// the keys go now decides (Lire_Clavier). Where the server keeps no such
// record (no extension, Xwayland, which hears nothing of the compositor's
// other clients) or the program does not run on X11, where the keys go now
// decides alone.
Presence Operateur_Present();

// Whether X server time `a` (milliseconds, wrapping) comes before `b`.
inline bool Avant(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) < 0; }

// The program's part in the input of the whole display, as Operateur_Present
// reads it. Server times are milliseconds that wrap every 49.7 days, and a
// supervisor runs for months, a screen left untouched for weeks: so each time
// is read back as its age before the server's "now" of the question, and
// kept with the local monotonic clock of the moment it was noted, which
// tells a time one turn of the server's clock old from a recent one. Of the
// input elsewhere only times are kept: what is typed into another program
// (a password) stays out of this program's memory.
class Releve_Entrees {
public:
    // Keys, buttons and touches are told apart in one number.
    static constexpr uint32_t Touche = 0x100, Bouton = 0x200, Doigt = 0x400;

    // A press or a release the server delivered to one of the program's
    // windows, in the server's order. A release carries the program's last
    // input on only when its press came here: a key pressed in another
    // program is let go wherever the keyboard has gone meanwhile.
    void Noter_Nous(uint32_t heure, uint32_t cle, bool appui, int64_t local_ms);
    // A press or a release of any device, wherever it went (raw input), in
    // the server's order: its key is looked at now and not kept.
    void Noter_Brute(uint32_t heure, uint32_t cle, bool appui, int64_t local_ms);
    // Raw input is heard from `heure` on: what came before is unknown.
    void Debut(uint32_t heure, int64_t local_ms);
    // Whether the last input of any device, `inactif_ms` before the server's
    // `maintenant`, was the program's own, or the release of a key pressed
    // here. A time older than the server's clock can tell apart is no
    // proof: the answer is then no, and where the keys go decides.
    bool A_Nous(uint32_t maintenant, uint32_t inactif_ms, int64_t local_ms) const;
    // The keys and buttons pressed here and not let go yet: all the codes
    // it keeps.
    std::vector<uint32_t> Cles_Gardees() const;
    // The keys pressed here by `heure` and not among `tenues` then, once
    // every event the server sent by then has been read: let go elsewhere.
    void Oublier_Relachees(uint32_t heure, const std::vector<uint8_t>& tenues);

private:
    struct Instant {
        uint32_t heure;
        int64_t local_ms;
    };
    std::optional<Instant> nous_;
    // Held down here, with the time of their press.
    std::vector<std::pair<uint32_t, uint32_t>> enfoncees_;
    // The last raw press, which may have been someone's elsewhere; the last
    // release of a key pressed here, wherever the keyboard had gone; the
    // last release of a key not down here when it was read.
    std::optional<Instant> ailleurs_, suite_, incertaine_;
};

// Handles now every event the window system sent before this call, so that
// input that reached the program while it worked (queued behind a long save)
// is counted before a question is answered; the caller holds the input it
// must not act on. Returns the server's time of that point: every event
// handled after it is later. None off X11.
std::optional<uint32_t> Lire_Entrees_Recues();

// The keys held down now, by their X key codes; none off X11.
std::vector<uint8_t> Touches_Enfoncees();

// The key codes the program keeps of the input it has seen (Releve_Entrees);
// none off X11.
std::vector<uint8_t> Touches_Gardees();

// Sends the requests made so far (a raise, an activation, a request for
// attention) to the window system now: decided on how things stand now, they
// must not go out once long work is over, when they may no longer hold.
void Envoyer_Au_Serveur();

}  // namespace ostrel
