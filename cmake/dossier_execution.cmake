# Read by ctest before the tests run (TEST_INCLUDE_FILES), from the build
# folder. A session without XDG_RUNTIME_DIR (a bare shell, a CI job) would
# have Qt, and the programs the tests start, make a runtime-<user> folder in
# the temporary folder and keep it after the suite: the tests get a private
# one in the build folder instead.
if("$ENV{XDG_RUNTIME_DIR}" STREQUAL "")
    set(dossier_execution "${CMAKE_CURRENT_LIST_DIR}/execution")
    file(MAKE_DIRECTORY "${dossier_execution}")
    file(CHMOD "${dossier_execution}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set(ENV{XDG_RUNTIME_DIR} "${dossier_execution}")
endif()
