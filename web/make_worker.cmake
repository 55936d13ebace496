# Names the service worker's cache from what it holds, so that any changed
# file, whatever the project's version, makes a new worker, and tells the
# page which build of its code it is:
#   cmake -DSITE=<folder> -DPAGE=<index.html filled in> -DWORKER=<sw.js.in>
#         -DFILES=<the cached files, comma-separated> -P make_worker.cmake
# writes <folder>/index.html with its build in the "quillmere-build" meta
# tag, and <folder>/sw.js. The build is a hash of every cached file but the
# page; the cache is named from that and the page's own hash.
string(REPLACE "," ";" files "${FILES}")
list(SORT files)
set(code "")
foreach(file IN LISTS files)
    file(SHA256 "${SITE}/${file}" hash)
    string(APPEND code "${file} ${hash}\n")
endforeach()
string(SHA256 build "${code}")
string(SUBSTRING "${build}" 0 16 build)

file(READ "${PAGE}" page)
string(REGEX REPLACE "<meta name=\"quillmere-build\" content=\"[0-9a-f]*\">"
       "<meta name=\"quillmere-build\" content=\"${build}\">" page "${page}")
file(WRITE "${SITE}/index.html" "${page}")
string(SHA256 pageHash "${page}")
string(SUBSTRING "${pageHash}" 0 16 pageHash)

set(QUILLMERE_BUILD "${build}")
set(QUILLMERE_CACHE "quillmere-${build}-${pageHash}")
list(TRANSFORM files PREPEND "'" OUTPUT_VARIABLE quoted)
list(TRANSFORM quoted APPEND "'")
list(JOIN quoted ", " QUILLMERE_SITE_FILES)
configure_file("${WORKER}" "${SITE}/sw.js" @ONLY)
