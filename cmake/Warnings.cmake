# Common compile settings for every target of the project.
add_library(radpass_options INTERFACE)
target_compile_options(radpass_options INTERFACE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(RADPASS_WERROR)
  target_compile_options(radpass_options INTERFACE -Werror)
endif()
# Bytes and text never mix implicitly.
target_compile_definitions(radpass_options INTERFACE
  QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_CAST_FROM_BYTEARRAY QT_NO_KEYWORDS)
