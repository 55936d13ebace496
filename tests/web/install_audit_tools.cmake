# Installs Lighthouse, axe-core and html-validate from npm, at the versions package-lock.json
# names, into DIR (the build tree), unless that install is already current.
#   cmake -DNPM=<npm> -DDIR=<folder with package.json> -P install_audit_tools.cmake
if(NOT NPM)
    message(FATAL_ERROR "npm was not found; install it (Debian: apt-get install npm) to run the audits.")
endif()
set(installed ${DIR}/node_modules/.package-lock.json)
if(EXISTS ${installed} AND ${installed} IS_NEWER_THAN ${DIR}/package-lock.json)
    return()
endif()
execute_process(COMMAND ${NPM} ci --no-audit --no-fund
    WORKING_DIRECTORY ${DIR}
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "npm ci failed in ${DIR}")
endif()
