# Lays the shipped data into the portable folder (cmake -P, with SOURCE and TARGET set).
# Skins and translations are refreshed on every build. Profiles and Breezel.ini are copied only where the
# folder has none of that name: they hold the user's town and settings, which a rebuild
# must not undo.
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY ${TARGET}/profiles ${TARGET}/skins ${TARGET}/translations)
file(COPY ${SOURCE}/skins/ DESTINATION ${TARGET}/skins)
file(COPY ${SOURCE}/translations/ DESTINATION ${TARGET}/translations)
file(GLOB profiles RELATIVE ${SOURCE}/profiles ${SOURCE}/profiles/*.bzp)
foreach(name IN LISTS profiles ITEMS ../Breezel.ini)
    cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY ${TARGET}/profiles NORMALIZE OUTPUT_VARIABLE target)
    if(NOT EXISTS ${target})
        cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY ${SOURCE}/profiles NORMALIZE OUTPUT_VARIABLE source)
        file(COPY_FILE ${source} ${target})
    endif()
endforeach()
