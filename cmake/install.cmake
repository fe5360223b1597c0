# What `cmake --install` lays out below the prefix: the game, its content beside share/, a desktop entry, the icons,
# and the licence of the fonts that the content is cut from. The game finds its content from where its program is,
# so the prefix can be moved.
include(GNUInstallDirs)

set(KLONDIKE_ICONS_DIR ${CMAKE_BINARY_DIR}/desktop-icons)
# The icon is drawn with the card art, so any drawing script may change it.
file(GLOB KLONDIKE_ART_SCRIPTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/art/*.py)
add_custom_command(
    OUTPUT ${KLONDIKE_ICONS_DIR}/scalable/apps/klondike.svg
    COMMAND Python3::Interpreter -B ${PROJECT_SOURCE_DIR}/tools/content/desktop_icons.py
            ${PROJECT_SOURCE_DIR}/content ${KLONDIKE_ICONS_DIR}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/content/desktop_icons.py ${KLONDIKE_ART_SCRIPTS}
    COMMENT "Drawing the desktop icons"
    VERBATIM)
add_custom_target(desktop_icons ALL DEPENDS ${KLONDIKE_ICONS_DIR}/scalable/apps/klondike.svg)

install(TARGETS klondike RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program looks for ../share/klondike/data beside itself.
install(DIRECTORY ${CMAKE_BINARY_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/klondike/data)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/klondike.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${KLONDIKE_ICONS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)

# The fonts are Noto, from Debian's packages; their copyright files hold the SIL Open Font License in full.
foreach(package fonts-noto-core fonts-noto-cjk)
    set(copyright /usr/share/doc/${package}/copyright)
    if(NOT EXISTS ${copyright})
        message(FATAL_ERROR "${copyright} is missing: the fonts' licence cannot be shipped")
    endif()
    install(FILES ${copyright} DESTINATION ${CMAKE_INSTALL_DOCDIR}/fonts RENAME ${package}.copyright)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/cmake/fonts_readme.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}/fonts RENAME README)
