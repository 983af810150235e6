# The page's engine (emscripten: emcmake cmake -S . -B build-web -DUMBRAX_WEB=ON):
# the astronomy, the engine, the text catalogue, the list texts and the tool
# library, with the page's binding, as one JavaScript module with its
# WebAssembly inside (one file: it loads from file:// and under node). No
# window, SDL, PNG, tests or benchmarks; no zone database (the browser's Intl
# knows the zones).
file(GLOB WEB_ENGINE_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/astro/*.cpp ${PROJECT_SOURCE_DIR}/eclipse/*.cpp
     ${PROJECT_SOURCE_DIR}/lang/*.cpp ${PROJECT_SOURCE_DIR}/tool/*.cpp)
list(REMOVE_ITEM WEB_ENGINE_SOURCES ${PROJECT_SOURCE_DIR}/tool/zone_rules.cpp)
foreach(file platform/console.cpp platform/cp437.cpp platform/numtext.cpp platform/textfile.cpp
             settings/delta_t_file.cpp
             reports/headers.cpp reports/list_text.cpp reports/result_text.cpp
             web/engine/binding.cpp web/engine/zone_none.cpp)
  list(APPEND WEB_ENGINE_SOURCES ${PROJECT_SOURCE_DIR}/${file})
endforeach()

# The JSON library is header-only: its headers from the system, alone on the
# include path.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/include)
file(CREATE_LINK /usr/include/nlohmann ${CMAKE_BINARY_DIR}/include/nlohmann SYMBOLIC)

add_executable(umbrax-engine ${WEB_ENGINE_SOURCES})
target_include_directories(umbrax-engine PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include
                                                 ${CMAKE_BINARY_DIR}/include)
target_compile_options(umbrax-engine PRIVATE -fwasm-exceptions -include
                       ${PROJECT_SOURCE_DIR}/web/engine/charconv_compat.h)
target_link_options(umbrax-engine PRIVATE -fwasm-exceptions -sSINGLE_FILE=1 -sMODULARIZE=1
                    -sEXPORT_NAME=UmbraxEngine -sALLOW_MEMORY_GROWTH=1
                    -sENVIRONMENT=web,worker,node -sEXPORTED_FUNCTIONS=_umbrax_request
                    -sEXPORTED_RUNTIME_METHODS=ccall)
set_target_properties(umbrax-engine PROPERTIES SUFFIX ".js")
