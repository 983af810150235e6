# The engine as one library for other programs (umbrax::engine): the
# astronomy, the eclipses and the platform's number text and code page 437,
# with the public headers of include/umbrax/; installed with a CMake package
# (find_package(umbrax)) and a pkg-config file (umbrax.pc). `cmake --install`
# installs it with the program; it is the component "engine", which the
# program's Debian package leaves out (cmake --install build --component
# engine installs the library alone).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

add_library(umbrax_engine STATIC $<TARGET_OBJECTS:umbrax_astro> $<TARGET_OBJECTS:umbrax_eclipse>
                                 ${PROJECT_SOURCE_DIR}/platform/cp437.cpp
                                 ${PROJECT_SOURCE_DIR}/platform/numtext.cpp)
add_library(umbrax::engine ALIAS umbrax_engine)
target_include_directories(umbrax_engine PRIVATE ${PROJECT_SOURCE_DIR}
  PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
target_link_libraries(umbrax_engine PUBLIC Threads::Threads)
target_compile_features(umbrax_engine PUBLIC cxx_std_20)
set_target_properties(umbrax_engine PROPERTIES EXPORT_NAME engine)

install(TARGETS umbrax_engine EXPORT umbraxTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT engine
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT engine
        INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/umbrax DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT engine)
install(EXPORT umbraxTargets NAMESPACE umbrax:: FILE umbraxTargets.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/umbrax COMPONENT engine)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/umbraxConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/umbraxConfig.cmake
                              INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/umbrax)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/umbraxConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/umbraxConfig.cmake ${PROJECT_BINARY_DIR}/umbraxConfigVersion.cmake
        DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/umbrax COMPONENT engine)
configure_file(${PROJECT_SOURCE_DIR}/cmake/umbrax.pc.in ${PROJECT_BINARY_DIR}/umbrax.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/umbrax.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT engine)
