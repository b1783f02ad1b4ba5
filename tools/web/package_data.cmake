# Stages the web build's data package in OUT: the hand-written resources (SOURCE) and the baked
# ones (BAKED), with only the 1x art set (a browser's canvas is rarely larger than 1280x720 in
# reference pixels, and the full-size set would double the download) and only the font the game
# draws with (the bold cut is for baking art).
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(GLOB source_dirs LIST_DIRECTORIES true ${SOURCE}/*)
foreach(dir ${source_dirs})
  file(COPY ${dir} DESTINATION ${OUT})
endforeach()
file(GLOB set_dirs LIST_DIRECTORIES true RELATIVE ${BAKED}/Scale1x ${BAKED}/Scale1x/*)
file(GLOB baked_dirs LIST_DIRECTORIES true RELATIVE ${BAKED} ${BAKED}/*)
foreach(name ${baked_dirs})
  if(name MATCHES "^Scale[0-9.]+x$" AND NOT name STREQUAL "Scale1x")
    continue()  # another set
  endif()
  if(name IN_LIST set_dirs OR name STREQUAL "Font")
    continue()  # the full-size art of the 1x set's folders; the font below
  endif()
  file(COPY ${BAKED}/${name} DESTINATION ${OUT})
endforeach()
file(COPY ${BAKED}/Font/NanumGothic.ttf DESTINATION ${OUT}/Font)
file(GLOB copyright ${BAKED}/Font/*COPYRIGHT*)
if(copyright)
  file(COPY ${copyright} DESTINATION ${OUT}/Font)
endif()

# A stamp that changes only when the package's content does: the game's link (which packs it
# into candy-shot.data) depends on it, so new art or sound reaches the site and nothing else
# relinks the game.
file(GLOB_RECURSE staged RELATIVE ${OUT} ${OUT}/*)
list(SORT staged)
set(listing "")
foreach(f ${staged})
  file(SHA256 ${OUT}/${f} sum)
  string(APPEND listing "${sum} ${f}\n")
endforeach()
set(old "")
if(EXISTS ${OUT}.stamp)
  file(READ ${OUT}.stamp old)
endif()
if(NOT old STREQUAL listing)
  file(WRITE ${OUT}.stamp "${listing}")
endif()
