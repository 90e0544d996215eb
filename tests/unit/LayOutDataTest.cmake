# Lays the shipped data into a fresh portable folder twice (cmake -P with SOURCE, SCRIPT and
# WORK set): the first run brings every shipped file (the English, German and Russian texts
# among them), Breezel.ini selecting MET Norway; the second keeps the settings and the profile
# as the user changed them.
cmake_minimum_required(VERSION 3.25)
set(folder ${WORK}/Breezel)
file(REMOVE_RECURSE ${WORK})

function(lay_out)
    execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DTARGET=${folder} -P ${SCRIPT}
                    RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "laying out the data failed: ${result}")
    endif()
endfunction()

# Compared as hexadecimal text: a plain file(READ) drops carriage returns.
function(expect_content file expected)
    file(READ ${folder}/${file} content HEX)
    string(HEX "${expected}" expected)
    if(NOT content STREQUAL expected)
        message(FATAL_ERROR "${file} holds ${content}, expected ${expected}")
    endif()
endfunction()

# The folder's file is a copy of the shipped one of that name.
function(expect_shipped name)
    if(NOT EXISTS ${folder}/${name})
        message(FATAL_ERROR "${name} not laid out")
    endif()
    file(SHA256 ${SOURCE}/${name} original)
    file(SHA256 ${folder}/${name} copy)
    if(NOT copy STREQUAL original)
        message(FATAL_ERROR "${name} differs from the shipped one")
    endif()
endfunction()

lay_out()
expect_content(Breezel.ini "[PROFILES]\r\nDEFAULT=MET Norway\r\n")
file(GLOB shipped RELATIVE ${SOURCE}/profiles ${SOURCE}/profiles/*.bzp)
foreach(name IN LISTS shipped)
    expect_shipped(profiles/${name})
endforeach()
if(NOT "MET Norway.bzp" IN_LIST shipped OR NOT "OpenWeatherMap.bzp" IN_LIST shipped)
    message(FATAL_ERROR "shipped profiles missing: ${shipped}")
endif()
foreach(language IN ITEMS en de ru)
    expect_shipped(translations/${language}/Local.ini)
endforeach()

file(WRITE ${folder}/Breezel.ini "[PROFILES]\r\nDEFAULT=OpenWeatherMap\r\n")
file(WRITE "${folder}/profiles/MET Norway.bzp" "[XML]\r\nTownNum=lat=1&lon=2\r\n")
lay_out()
expect_content(Breezel.ini "[PROFILES]\r\nDEFAULT=OpenWeatherMap\r\n")
expect_content("profiles/MET Norway.bzp" "[XML]\r\nTownNum=lat=1&lon=2\r\n")
