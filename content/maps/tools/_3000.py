"""$3000: a bank. A marble lobby with teller desks and a mezzanine, offices behind, and the vault
with its door swung open, its deposit boxes, cash pallets and gold."""
from mapkit import Map

MARBLE, WALL, COLUMN, STEEL, GOLD, CASH, WOOD, GLASS = "#e8e2d6", "#a89c88", "#d8d0c0", "#8c949c", "#e8c040", "#5f9a4a", "#6e4b2e", "#a8d0dc"

m = Map("_3000", "$3000", ["GunGame"], 5, ("#6a8fb8", "#d8e0e8"), "#7a746c")
m.floor(-28, -25, 28, 25, 0, "Concrete", MARBLE)
for x0, z0, x1, z1 in [(-28, -25, 28, -25), (-28, 25, 28, 25), (-28, -25, -28, 25), (28, -25, 28, 25)]:
    m.wall_line(x0, z0, x1, z1, 0, 8, "Concrete", WALL)

# Lobby: mezzanine along the north wall with stairs at both ends, columns, teller desks.
m.block(-28, 21, 28, 25, 0, 3.2, "Concrete", MARBLE)
m.stairs(-28, 15, -24, 21, 0, 3.2, "+z", "Concrete", MARBLE)
m.stairs(24, 15, 28, 21, 0, 3.2, "+z", "Concrete", MARBLE)
m.wall_line(-24, 21, 24, 21, 3.2, 1.0, "Metal", GLASS, thickness=0.1)
for x in (-16, -8, 8, 16):
    m.box((x, 3, 8), (1, 6, 1), "Concrete", COLUMN)
for x0, x1 in [(-12, -4), (4, 12)]:
    m.block(x0, 1, x1, 2, 0, 1.1, "Concrete", WOOD)
    m.block(x0, 1.45, x1, 1.55, 1.1, 2.4, "Metal", GLASS)
m.box((-20, 0.25, 14), (3, 0.5, 0.8), "Concrete", WOOD)
m.box((20, 0.25, 0), (3, 0.5, 0.8), "Concrete", WOOD)

# The wall between the lobby and the back, three openings.
m.wall_line(-28, -4, 28, -4, 0, 5, "Concrete", WALL, gaps=[(-20, -16), (-2, 2), (16, 20)])

# The vault: thick steel walls to the back wall, its door open.
m.block(-11, -25, -10, -8, 0, 5, "Metal", STEEL)
m.block(10, -25, 11, -8, 0, 5, "Metal", STEEL)
m.wall_line(-10, -8, 10, -8, 0, 5, "Metal", STEEL, gaps=[(-2, 2)], thickness=1.0)
m.box((-3.6, 1.5, -6.2), (0.4, 3, 3), "Metal", STEEL, yaw=35)
m.block(-9.9, -24, -8.9, -9, 0, 2.5, "Metal", STEEL)     # deposit boxes
m.block(8.9, -24, 9.9, -9, 0, 2.5, "Metal", STEEL)
for x, z in [(-4, -14), (4, -14)]:
    m.crate(x, z, 1.4, 0, "Metal", CASH, height=1.2)
m.box((0, 0.4, -19), (2.4, 0.8, 1.2), "Metal", GOLD)
m.box((0, 1.0, -19), (1.6, 0.4, 0.8), "Metal", GOLD)

# Offices behind the lobby.
for x in (-20, 20):
    m.box((x, 0.4, -12), (2, 0.8, 1), "Concrete", WOOD)
m.crate(-14, -22, 1.2, 0, "Metal", WOOD)
m.crate(14, -22, 1.2, 0, "Metal", WOOD)

m.spawn_cluster("CT", (16, 0, 12), 180, spacing=2.0, count=6)
m.spawn_cluster("T", (-19, 0, -16), 0, spacing=2.0, count=6)

m.patrol("Lobby West", (-20, 0, 8), 1.0, "CT", [(10, 1.5, 0), (0, 3, 10)])
m.patrol("Lobby East", (20, 0, 4), 1.0, "CT", [(-10, 1.5, 0), (0, 1.5, -6)])
m.patrol("Lobby Centre", (0, 0, 8), 1.0, "Null", [(0, 1.5, -10), (-8, 1.5, 4), (8, 1.5, 4)])
m.patrol("Teller West", (-8, 0, 4), 1.0, "Null", [(0, 1.5, -6), (6, 1.5, 2)])
m.patrol("Behind The Desks", (8, 0, -1), 1.0, "Null", [(-8, 1.5, 0), (0, 1.5, 6)])
m.patrol("Mezzanine West", (-14, 3.2, 23), 0.8, "CT", [(0, -2, -10), (10, 0, 0)])
m.patrol("Mezzanine East", (14, 3.2, 23), 0.8, "CT", [(0, -2, -10), (-10, 0, 0)])
m.patrol("Antechamber", (-6, 0, -6), 1.0, "T", [(6, 1.5, 0), (0, 1.5, 6)])
m.patrol("Vault", (0, 0, -12), 1.0, "T", [(0, 1.5, 4), (0, 1, -6)])
m.patrol("Vault Back", (-5, 0, -21), 1.0, "T", [(5, 1, 0), (0, 1.5, 8)])
m.patrol("West Office", (-22, 0, -10), 1.0, "T", [(0, 1.5, 6), (6, 1.5, -4)])
m.patrol("East Office", (20, 0, -16), 1.0, "Null", [(-6, 1.5, 0), (0, 1.5, 8)])
m.patrol("East Door", (18, 0, -7), 1.0, "Null", [(0, 1.5, 8), (-6, 1.5, -4)])

m.sun("#fff8ea", 0.7, 60, 10)
m.lamp((0, 6, 8), "#fff0c8", 1.4, 18)
m.lamp((0, 4, -14), "#c8e0ff", 1.2, 10)
m.overview((0, 48, -38), 58, 0)
m.menu_path([((-24, 6, 22), 20, 140), ((0, 3, -6), 5, 180)])
m.write()
