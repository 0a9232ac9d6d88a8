# The Debian package: `cpack -G DEB` in the build folder gives
# foldwise_<version>_<arch>.deb with what `cmake --install` puts under /usr.
# The libraries it needs come from dpkg-shlibdeps; the Japanese font and Qt's
# own Japanese texts are needed as well, though no library links them.
set(CPACK_PACKAGE_NAME foldwise)
set(CPACK_PACKAGE_VENDOR "The Foldwise developers")
set(CPACK_PACKAGE_CONTACT "The Foldwise developers")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/foldwise/foldwise")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "prints the net of a Japanese paper envelope full size")
set(CPACK_PACKAGE_DESCRIPTION "Foldwise prints the net of a paper envelope, full size, so that it can be
cut out, folded and glued into a real envelope. It knows the fifteen
standard Japanese envelope kinds (Naga-gata, Kaku-gata and You-gata) and
the paper sizes A3, B4, A4 and B5, and prints to CUPS printers and to PDF.

The user interface is in Japanese.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, qt6-translations-l10n")
# The manual opens in the desktop's browser through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# Install and package what `cmake --build` has built, without first walking
# every test target again (that walk takes longer than the packaging).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
