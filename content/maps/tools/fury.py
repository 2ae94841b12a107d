"""Fury: a village of narrow alleys, a banana-shaped lane climbing to the church square (B),
terracotta houses, a balcony over A."""
from mapkit import Map

COBBLE, PLASTER, TERRACOTTA, STONE, WOOD = "#bfa58a", "#d9b48c", "#b5562f", "#9c8f80", "#6e4b2e"

m = Map("fury", "Fury", ["Classic"], 3, ("#8cb8e0", "#f2d7b0"), "#7d6f62")
m.floor(-32, -37, 32, 37, 0, "Concrete", COBBLE)
for x0, z0, x1, z1 in [(-32, -37, 32, -37), (-32, 37, 32, 37), (-32, -37, -32, 37), (32, -37, 32, 37)]:
    m.wall_line(x0, z0, x1, z1, 0, 7, "Concrete", PLASTER)

# The church square (B) sits on a raised plateau; banana climbs to it, stairs lead down to CT.
m.block(-32, 2, -6, 37, 0, 1.5, "Concrete", STONE)
m.ramp(-32, -10, -22, 2, 0, 1.5, "+z", "Dirt", COBBLE)
m.stairs(-6, 20, -2, 26, 0, 1.5, "-x", "Concrete", STONE)
m.wall_line(-22, -22, -22, -10, 0, 4, "Concrete", PLASTER)   # banana's inner wall
m.box((-27, 0.7, -4), (1.8, 1.4, 4.0), "Metal", "#4f6d7a", yaw=-8)  # a car on banana
m.block(-28, 29, -16, 37, 1.5, 9, "Concrete", PLASTER)         # the church
m.block(-20, 33, -16, 37, 9, 14, "Concrete", TERRACOTTA)       # its tower
m.box((-18, 1.9, 16), (3, 0.8, 3), "Concrete", STONE)          # fountain basin
m.box((-18, 2.6, 16), (0.6, 2.2, 0.6), "Concrete", STONE)
m.crate(-28, 8, 1.4, 1.5, "Metal", WOOD)
m.crate(-10, 30, 1.4, 1.5, "Metal", WOOD)

# Village houses between the lanes.
for x0, z0, x1, z1, h in [(-22, -16, -12, -6, 6), (-8, -24, 2, -12, 7), (-22, -3, -10, 2, 5),
                          (2, -6, 10, 6, 6), (14, -20, 32, -12, 6)]:
    m.block(x0, z0, x1, z1, 0, h, "Concrete", PLASTER)
    m.block(x0, z0, x1, z1, h, h + 0.6, "Concrete", TERRACOTTA)

# A: a balcony reached by stairs, crates below.
m.block(24, 14, 32, 24, 0, 2.4, "Concrete", STONE)
m.stairs(20, 16, 24, 22, 0, 2.4, "+x", "Concrete", STONE)
m.crate(16, 8, 1.4, 0, "Metal", WOOD)
m.crate(22, 2, 1.5, 0, "Metal", WOOD)
m.crate(22, 2, 1.2, 1.5, "Metal", WOOD)
m.crate(-6, -30, 1.5, 0, "Metal", WOOD)
m.crate(10, 32, 1.4, 0, "Metal", WOOD, height=1.0)

m.spawn_cluster("T", (-22, 0, -30), 0, ring=True)
m.spawn_cluster("CT", (20, 0, 30), 180, ring=True)

m.patrol("Banana Bottom", (-27, 0, -16), 1.0, "T", [(0, 1.5, 10), (0, 1.5, -6)])
m.patrol("Banana Top", (-27, 1.5, 6), 1.0, "CT", [(0, 0, -12), (8, 1.5, 6)])
m.patrol("Alley", (-10, 0, -8), 1.0, "Null", [(0, 1.5, -6), (6, 1.5, 2)])
m.patrol("Mid", (-3, 0, -6), 1.0, "Null", [(0, 1.5, 8), (0, 1.5, -6), (-6, 1.5, 0)])
m.patrol("Apartments", (6, 0, -15), 1.0, "T", [(0, 1.5, 8), (0, 1.5, -8)])
m.patrol("Second Mid", (20, 0, -10), 1.0, "T", [(8, 1.5, 0), (-8, 1.5, 0), (0, 1.5, 8)])
m.patrol("T Yard", (0, 0, -30), 1.0, "T", [(8, 1.5, 0), (-8, 1.5, 4)])
m.patrol("CT Yard", (6, 0, 30), 1.0, "CT", [(-8, 1.5, 0), (6, 1.5, -6)])
m.patrol("CT Stairs", (0, 0, 18), 1.0, "CT", [(-6, 1.5, 4), (0, 1.5, -8)])
m.patrol("Library", (4, 0, 10), 1.0, "CT", [(8, 1.5, -4), (-6, 1.5, 4)])

P = Map.point
m.bomb_site("A", (12, -1, 0), (30, 4, 12), (19, 0.2, 6),
            P("A Bomb", (19, 0, 6), 0.6, "Null", [(-6, 1.5, 0), (0, 1.5, -6), (6, 2.5, 8)]),
            [P("A Pit", (14, 0, 10.5), 0.8, "CT", [(6, 1.5, -4), (0, 1.5, -8)]),
             P("A Balcony", (28, 2.4, 19), 0.8, "CT", [(-8, -1, -8), (0, 0, -6)])])
m.bomb_site("B", (-30, 0.5, 6), (-8, 5.5, 26), (-12, 1.7, 12),
            P("B Bomb", (-12, 1.5, 12), 0.6, "Null", [(-8, 1.5, 0), (0, 1.5, 8), (6, 1.5, -4)]),
            [P("B Fountain", (-24, 1.5, 20), 0.8, "CT", [(6, 1.5, -4), (0, 1.5, -12)]),
             P("B Church Steps", (-12, 1.5, 23), 0.8, "CT", [(0, 1.5, -10), (-8, 1.5, 0)])])

m.sun("#ffe9c8", 1.05, 42, -50)
m.overview((0, 64, -50), 55, 0)
m.menu_path([((-28, 8, -30), 10, 20), ((-18, 6, 4), 8, 10), ((24, 9, 26), 14, 200)])
m.write()
