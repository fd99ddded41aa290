# Compiles the text tables, which are all the .toml files under src/, into the program.
# Included, this file offers embed_text_tables(); run as a script, it is that function's build step.

if(NOT CMAKE_SCRIPT_MODE_FILE)
    function(embed_text_tables target)
        file(GLOB_RECURSE tables CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.toml)
        set(output ${PROJECT_BINARY_DIR}/generated/table_files.cpp)
        add_custom_command(
            OUTPUT ${output}
            COMMAND ${CMAKE_COMMAND} "-DTABLES=${tables}" -DOUTPUT=${output} -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
            DEPENDS ${tables} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
            COMMENT "Embedding the text tables"
            VERBATIM)
        set_source_files_properties(${output} PROPERTIES COMPILE_OPTIONS -Wno-overlength-strings)
        target_sources(${target} PRIVATE ${output})
        target_link_libraries(${target} PRIVATE tomlplusplus::tomlplusplus)
    endfunction()
    return()
endif()

set(entries "")
foreach(table IN LISTS TABLES)
    cmake_path(GET table FILENAME name)
    file(READ ${table} text)
    string(APPEND entries "        {\"${name}\", R\"table(${text})table\"},\n")
endforeach()

file(WRITE ${OUTPUT} "#include \"text/table_files.h\"

std::span<const vael::TableFile> vael::table_files() {
    static const TableFile files[]{
${entries}    };
    return files;
}
")
