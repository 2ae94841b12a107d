"""Desert 2: sandy courtyards, a long lane to A, a mid bridge, double doors into B."""
from mapkit import Map

SAND, ADOBE, HOUSE, WOOD, DOOR = "#d6b98a", "#c99a62", "#b9854f", "#7a5a32", "#5b4a3a"

m = Map("desert_2", "Desert 2", ["Classic"], 3, ("#7fb2e5", "#f0dcb4"), "#8a7a66")
m.floor(-36, -36, 36, 36, 0, "Dirt", SAND)
# Perimeter.
m.wall_line(-36, -36, 36, -36, 0, 6, "Concrete", ADOBE)
m.wall_line(-36, 36, 36, 36, 0, 6, "Concrete", ADOBE)
m.wall_line(-36, -36, -36, 36, 0, 6, "Concrete", ADOBE)
m.wall_line(36, -36, 36, 36, 0, 6, "Concrete", ADOBE)
# Houses between the lanes: west block (tunnel side), east block (between mid and long).
m.block(-26, -20, -6, 6, 0, 5, "Concrete", HOUSE)
m.block(10, -20, 22, 6, 0, 5, "Concrete", HOUSE)
# The tunnel: a roofed stretch of the west lane.
m.block(-36, -14, -26, 0, 3, 3.5, "Concrete", HOUSE)
# North wall line with the three ways in: B from the tunnel, mid to CT, long to A.
m.wall_line(-36, 14, 36, 14, 0, 4, "Concrete", ADOBE, gaps=[(-34, -29), (-1, 5), (27, 34)])
# B's double doors to CT and the CT-to-A passage.
m.wall_line(-6, 14, -6, 36, 0, 4, "Concrete", ADOBE, gaps=[(19, 21.5), (22.5, 25)])
m.wall_line(22, 14, 22, 36, 0, 4, "Concrete", ADOBE, gaps=[(27, 31)])
m.box((-6, 1.6, 18.5), (0.3, 3.2, 0.2), "Metal", DOOR)   # a door leaf left open
# Mid bridge: ramps on both sides of the mid lane up to a slab above it.
m.ramp(-6, -12, -3, -4, 0, 3, "+z", "Concrete", ADOBE)
m.ramp(7, -12, 10, -4, 0, 3, "+z", "Concrete", ADOBE)
m.block(-6, -4, 10, -1, 2.6, 3, "Concrete", ADOBE)
# A: crates and a raised corner reached by stairs.
m.crate(25, 17, 1.5, 0, "Metal", WOOD)
m.crate(33, 23, 1.2, 0, "Metal", WOOD)
m.crate(33, 23, 1.0, 1.2, "Metal", WOOD)
m.block(28, 31, 36, 36, 0, 1.5, "Concrete", HOUSE)
m.stairs(30, 28, 34, 31, 0, 1.5, "+z", "Concrete", ADOBE)
# B: crates and a platform reached by a ramp.
m.crate(-22, 18, 1.4, 0, "Metal", WOOD)
m.crate(-29, 21, 1.6, 0, "Metal", WOOD, height=1.0)
m.block(-36, 30, -28, 36, 0, 1.2, "Concrete", HOUSE)
m.ramp(-33, 25, -29, 30, 0, 1.2, "+z", "Concrete", ADOBE)
# Long lane cover: a parked cart and a low wall.
m.box((30, 0.75, -4), (2.2, 1.5, 4.0), "Metal", WOOD, yaw=10)
m.block(24, 8, 28, 8.6, 0, 1.1, "Concrete", ADOBE)
# Mid and T side cover.
m.crate(6, -18, 1.2, 0, "Metal", WOOD)
m.crate(-12, -27, 1.5, 0, "Metal", WOOD)
m.crate(14, -26, 1.5, 0, "Metal", WOOD, height=2.2)
m.crate(12, 24, 1.4, 0, "Metal", WOOD)

m.spawn_cluster("T", (0, 0, -30), 0, ring=True)
m.spawn_cluster("CT", (8, 0, 30), 180, ring=True)

look = lambda *pts: pts
m.patrol("Long South", (30, 0, -14), 1.0, "T", look((0, 1.5, 10), (-4, 1.5, -6)))
m.patrol("Long North", (31, 0, 4), 1.0, "CT", look((0, 1.5, 12), (0, 1.5, -12), (-6, 1.5, 4)))
m.patrol("Mid South", (2, 0, -17), 1.0, "T", look((0, 1.5, 10), (-8, 1.5, -6)))
m.patrol("Under Bridge", (2, 0, 2), 1.0, "Null", look((0, 1.5, 8), (0, 1.5, -8)))
m.patrol("Bridge", (2, 3, -2.5), 0.6, "Null", look((-6, 0, 0), (6, 0, 0), (0, -1, 8)))
m.patrol("Mid North", (2, 0, 10), 1.0, "CT", look((0, 1.5, -10), (-10, 1.5, 0), (10, 1.5, 0)))
m.patrol("Tunnel", (-31, 0, -8), 1.0, "T", look((0, 1.5, 8), (0, 1.5, -8)))
m.patrol("Tunnel Exit", (-31, 0, 10), 1.0, "Null", look((0, 1.5, 6), (10, 1.5, 0)))
m.patrol("Connector West", (-16, 0, 10), 1.0, "Null", look((-8, 1.5, 0), (8, 1.5, 0)))
m.patrol("CT Yard", (8, 0, 20), 1.0, "CT", look((-8, 1.5, 0), (8, 1.5, 4), (0, 1.5, -6)))
m.patrol("T Plaza East", (22, 0, -28), 1.0, "T", look((6, 1.5, 6), (-8, 1.5, 0)))
m.patrol("T Plaza West", (-22, 0, -28), 1.0, "T", look((-8, 1.5, 8), (8, 1.5, 0)))

P = Map.point
m.bomb_site("A", (23, -1, 15), (35, 4, 27), (29, 0.2, 21),
            P("A Bomb", (29, 0, 21), 0.6, "Null", [(0, 1.5, -6), (-6, 1.5, 2), (2, 1.5, 6)]),
            [P("A Crates", (26, 0, 24), 0.8, "CT", [(4, 1.5, -4), (0, 1.5, -8)]),
             P("A Ramp Foot", (32, 0, 18), 0.8, "CT", [(0, 1.5, -8), (-6, 1.5, 2)])])
m.bomb_site("B", (-34, -1, 16), (-18, 4, 28), (-26, 0.2, 22),
            P("B Bomb", (-26, 0, 22), 0.6, "Null", [(6, 1.5, 0), (-6, 1.5, -4), (0, 1.5, 6)]),
            [P("B Doors", (-10, 0, 22), 0.8, "CT", [(-6, 1.5, 0), (4, 1.5, 0)]),
             P("B Back", (-24, 0, 26.5), 0.8, "CT", [(0, 1.5, -8), (-8, 1.5, 0)])])

m.sun("#fff1d6", 1.1, 50, -30)
m.overview((0, 62, -46), 55, 0)
m.menu_path([((-30, 8, -30), 12, 40), ((0, 14, -20), 20, 10), ((28, 6, 0), 10, -20)])
m.write()
