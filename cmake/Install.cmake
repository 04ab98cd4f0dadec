# Installing and packaging: `cmake --install build --prefix P` puts the game in
# P/bin, its assets in P/share/stackyard (where the installed binary looks,
# beside-the-executable and STACKYARD_ASSETS first), a desktop entry and the
# icon in the freedesktop places; `cpack -G DEB` in build/ makes a Debian
# package of the same tree under /usr.
include(GNUInstallDirs)

install(TARGETS stackyard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${SY_ASSETS_OUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/stackyard
        PATTERN "*.desktop" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/stackyard.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/assets/icon/stackyard.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${SY_ASSETS_OUT}/icon/stackyard.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps)

set(CPACK_PACKAGE_NAME stackyard)
set(CPACK_PACKAGE_VENDOR "Stackyard")
set(CPACK_PACKAGE_CONTACT "Stackyard developers <stackyard@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Idle factory game: stack floors, grind goods into cash")
set(CPACK_PACKAGE_DESCRIPTION "Stackyard is an idle factory game in a portrait window. \
Each factory is a stack of ten floors whose animals produce goods onto conveyor belts; \
the cash buys levels, floors, research and boosts, and income keeps coming while the game is closed.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://stackyard.invalid")
# The linked libraries (SDL2 and its image/ttf/mixer, Bullet, SQLite, epoxy,
# spdlog, fmt) come from dpkg-shlibdeps; what is only loaded at run time is named:
# the font, and the GL and EGL libraries libepoxy opens.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)
