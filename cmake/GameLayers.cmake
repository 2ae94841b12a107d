# The game libraries from the bottom up; each links and includes only those before it.
set(KESTREL_GAME_LAYERS
  catalogue    # read-only data: teams, modes, maps, weapons, colours, nicknames, pictures
  foundation   # fan-out, singletons, listeners, Util, PlayerData, the view fan-outs, the game context
  profile      # the store's keys, settings
  services     # analytics
  settings     # music, graphics levels and the settings view shared by the menu and the pause
  progression  # rank and XP
  sprays       # the spray catalogue, the owned stock, applied sprays and how they paint a detail
  combat       # bodies, weapons, health, drops, grenades, ladders
  match        # loading, rosters, rules, bomb sites, the weapon ladder
  bots         # bot bodies and brains
  multiplayer  # the room service's connection, lobby, room and player properties
  world        # maps as scenes, the content check, the map viewer
  hud          # everything drawn over a match
  menu         # the menu shell, play setup, settings screen and the scenes of later screens
  results      # the results scene: rank, new-rank reward, reward and scoreboard panels
  autopilot    # the pilot of the local player, the results document
  scenes       # the build list
)
