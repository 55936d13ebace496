# Installs Lighthouse, axe-core and html-validate from npm, at the versions package-lock.json
# names, into DIR (the build tree), unless that install is already current.
#   cmake -DNPM=<npm> -DDIR=<folder with package.json> -P install_audit_tools.cmake
if(NOT NPM)
    message(FATAL_ERROR "npm was not found; install it (Debian: apt-get install npm) to run the audits.")
endif()
# npm writes a dependency's own range into the lock as it is: Debian's npm 9
# cannot read a tag there ("Invalid comparator: latest"), whatever npm made
# the lock. Every version is pinned exactly instead.
file(READ ${DIR}/package-lock.json lock)
if(lock MATCHES "\"(latest|next)\"")
    message(FATAL_ERROR "tests/web/package-lock.json asks for a package by the tag \"${CMAKE_MATCH_1}\", which Debian's npm 9 cannot install; write the version package.json pins in its place.")
endif()
set(installed ${DIR}/node_modules/.package-lock.json)
if(EXISTS ${installed} AND ${installed} IS_NEWER_THAN ${DIR}/package-lock.json)
    return()
endif()
execute_process(COMMAND ${NPM} --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
# Verbose, because npm's last words can hide the cause: an npm that cannot
# read the lock file says there is none, and only its log says why.
execute_process(COMMAND ${NPM} ci --no-audit --no-fund --loglevel verbose
    WORKING_DIRECTORY ${DIR}
    RESULT_VARIABLE failed
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
if(failed)
    string(REPLACE ";" "," output "${output}")
    string(REPLACE "\n" ";" lines "${output}")
    set(reasons "")
    foreach(line IN LISTS lines)
        if(line MATCHES "ERR!|npm error|Error:" AND NOT line MATCHES " stack |^npm (ERR!|error) *(\\[.*)?$")
            string(APPEND reasons "\n  ${line}")
        endif()
    endforeach()
    message(FATAL_ERROR "npm ${version} could not install the audits' tools in ${DIR} with npm ci:${reasons}")
endif()
