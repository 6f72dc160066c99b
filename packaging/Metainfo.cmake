# Writes the software centres' metadata from its template, data/*.metainfo.xml.in:
#   cmake -DTEMPLATE=IN -DOUTPUT=OUT -DVERSION=1.0 -DRELEASE_DATE=2026-12-22
#         "-DDEVELOPER=Kindra developers" [-DHOMEPAGE=URL] [-DSCREENSHOT=URL]
#         -P Metainfo.cmake
# The build includes it with the same variables set. The homepage and the screenshot
# are left out while they are empty: an address that leads nowhere is worse than none.
foreach(setting TEMPLATE OUTPUT VERSION RELEASE_DATE DEVELOPER)
  if(NOT DEFINED ${setting} OR "${${setting}}" STREQUAL "")
    message(FATAL_ERROR "Metainfo.cmake: ${setting} is not set")
  endif()
endforeach()

function(kindra_xml_text variable text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

kindra_xml_text(METAINFO_DEVELOPER "${DEVELOPER}")
set(METAINFO_VERSION "${VERSION}")
set(METAINFO_RELEASE_DATE "${RELEASE_DATE}")
set(METAINFO_HOMEPAGE "")
if(NOT "${HOMEPAGE}" STREQUAL "")
  kindra_xml_text(url "${HOMEPAGE}")
  set(METAINFO_HOMEPAGE "\n  <url type=\"homepage\">${url}</url>")
endif()
set(METAINFO_SCREENSHOTS "")
if(NOT "${SCREENSHOT}" STREQUAL "")
  kindra_xml_text(url "${SCREENSHOT}")
  # A caption of at most 50 characters, as the validators want it.
  string(CONCAT METAINFO_SCREENSHOTS
    "\n  <screenshots>"
    "\n    <screenshot type=\"default\">"
    "\n      <caption>The window after Execute of the countdown program</caption>"
    "\n      <image>${url}</image>"
    "\n    </screenshot>"
    "\n  </screenshots>")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
