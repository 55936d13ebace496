# cmake -D NAME=VALUE... -P manifests.cmake: writes the winget manifest (three
# files, schema 1.6.0) for quillmere.msi and the Scoop manifest for the zip
# into OUTPUT/winget and OUTPUT/scoop, from the templates in TEMPLATES.
# Each file is written whole or not at all.

# A string value for YAML or JSON: double-quoted, with the escapes both share.
# Every value is quoted, so that no YAML reader takes a version for a number,
# a date for a timestamp or a product code's braces for a mapping.
function(quoted variable text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    string(REPLACE "\n" "\\n" text "${text}")
    string(REPLACE "\r" "\\r" text "${text}")
    string(REPLACE "\t" "\\t" text "${text}")
    set(${variable} "\"${text}\"" PARENT_SCOPE)
endfunction()

# fill(<template> <output>): the template with its @names@ filled in.
function(fill template output)
    configure_file(${TEMPLATES}/${template} ${output}.part @ONLY)
    file(RENAME ${output}.part ${output})
endfunction()

file(SHA256 ${MSI} msiSha256)
file(SHA256 ${ZIP} zipSha256)
string(TOUPPER ${msiSha256} msiSha256) # as winget's own tools write it

# The read-me's paragraphs, each on one line.
file(READ ${DESCRIPTION_FILE} description)
string(STRIP "${description}" description)
string(REPLACE "\n\n" "\r" description "${description}")
string(REPLACE "\n" " " description "${description}")
string(REPLACE "\r" "\n\n" description "${description}")

get_filename_component(msiName ${MSI} NAME)
get_filename_component(zipName ${ZIP} NAME)
set(MSI_URL ${DOWNLOAD_URL}/${VERSION}/${msiName})
set(ZIP_URL ${DOWNLOAD_URL}/${VERSION}/${zipName})
set(PRODUCT_CODE {${PRODUCT_CODE}})
set(UPGRADE_CODE {${UPGRADE_CODE}})
set(MSI_SHA256 ${msiSha256})
set(ZIP_SHA256 ${zipSha256})
set(DESCRIPTION "${description}")
set(winget ${OUTPUT}/winget/${IDENTIFIER})
set(scoop ${OUTPUT}/scoop/quillmere.json)

foreach(name VERSION RELEASE_DATE IDENTIFIER PUBLISHER SUMMARY DESCRIPTION COPYRIGHT LICENSE
        HOMEPAGE PRODUCT_CODE UPGRADE_CODE MSI_URL MSI_SHA256 ZIP_URL ZIP_SHA256 ZIP_FOLDER)
    quoted(${name} "${${name}}")
endforeach()

file(MAKE_DIRECTORY ${OUTPUT}/winget ${OUTPUT}/scoop)
fill(winget.version.yaml.in ${winget}.yaml)
fill(winget.installer.yaml.in ${winget}.installer.yaml)
fill(winget.locale.yaml.in ${winget}.locale.en-US.yaml)
fill(scoop.json.in ${scoop})
