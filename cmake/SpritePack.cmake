# build/assets/Atlas/sprites.pack: the sprites packed onto their pages with
# their mip levels (tools/spritepack), made again whenever a sprite changes.
# The game packs at start-up, the same way, when the file is missing or stale.
set(sy_sprite_pngs ${sy_asset_outputs})
list(FILTER sy_sprite_pngs INCLUDE REGEX "/Atlas/.*\\.png$")
set(SY_SPRITE_PACK ${SY_ASSETS_OUT}/Atlas/sprites.pack)
add_custom_command(OUTPUT ${SY_SPRITE_PACK}
  COMMAND tool_spritepack ${SY_ASSETS_OUT}
  DEPENDS tool_spritepack ${sy_sprite_pngs} VERBATIM)
add_custom_target(sprite_pack ALL DEPENDS ${SY_SPRITE_PACK})
add_dependencies(stackyard sprite_pack)
