# cmake -DOUT=file.cpp -DTABLES=zh,en -DFOLDER=Content/Languages -P EmbedTexts.cmake
# Builds the language tables into the game, so every build and test has its texts.
set(code "// Generated from ${FOLDER} by cmake/EmbedTexts.cmake.\n#include <string_view>\n\nnamespace Core::EmbeddedTexts\n{\n")
string(REPLACE "," ";" TABLES "${TABLES}")
foreach(table IN LISTS TABLES)
    file(READ "${FOLDER}/${table}.json" text)
    string(APPEND code "extern const std::string_view ${table};\nconst std::string_view ${table} = R\"rail-texts(${text})rail-texts\";\n")
endforeach()
string(APPEND code "} // namespace Core::EmbeddedTexts\n")
file(WRITE "${OUT}.new" "${code}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
