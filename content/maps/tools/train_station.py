"""Train station: a concourse, two raised platforms, two tracks with parked wagons for cover,
a cargo yard (B) and the east end of platform one (A)."""
from mapkit import Map

BED, PLATFORM, EDGE, RAIL, HALL, WALL, KIOSK = "#6d655c", "#b0aba4", "#e2c23a", "#55585c", "#c8c2b6", "#8f8577", "#2f6d8f"
WAGONS = ["#a33a2a", "#2d5c9a", "#3f7a4a", "#8a6d2a"]
CONTAINER = "#b86a2a"

m = Map("train_station", "Train Station", ["Classic"], 5, ("#7fa6cf", "#dfe6ea"), "#74726e")
m.floor(-40, -28, 40, 28, 0, "Dirt", BED)
for x0, z0, x1, z1 in [(-40, -28, 40, -28), (-40, 28, 40, 28), (-40, -28, -40, 28), (40, -28, 40, 28)]:
    m.wall_line(x0, z0, x1, z1, 0, 7, "Concrete", WALL)

# Concourse (y = 1) and the wall with three doors onto platform one.
m.block(-40, 14, 40, 28, 0, 1, "Concrete", HALL)
m.wall_line(-40, 14, 40, 14, 1, 4, "Concrete", WALL, gaps=[(-20, -16), (-2, 2), (16, 20)])
for x in (-24, 24):
    m.box((x, 2.25, 22), (3, 2.5, 3), "Metal", KIOSK)
for x in (-8, 8):
    m.box((x, 1.25, 18), (3, 0.5, 0.8), "Metal", RAIL)
for x in (-12, 12):
    m.box((x, 3.5, 24), (0.8, 5, 0.8), "Concrete", WALL)

# Platforms (y = 1), ramps at both ends, short stairs from the tracks.
for z0, z1 in [(6, 14), (-10, -2)]:
    m.block(-36, z0, 36, z1, 0, 1, "Concrete", PLATFORM)
    m.ramp(-40, z0, -36, z1, 0, 1, "+x", "Concrete", PLATFORM)
    m.ramp(36, z0, 40, z1, 0, 1, "-x", "Concrete", PLATFORM)
m.block(-36, 6, 36, 6.3, 1, 1.02, "Concrete", EDGE)
m.block(-36, -2.3, 36, -2, 1, 1.02, "Concrete", EDGE)
m.block(-36, -10, 36, -9.7, 1, 1.02, "Concrete", EDGE)
m.stairs(10, 4, 14, 6, 0, 1, "+z", "Concrete", PLATFORM, steps=3)
m.stairs(-4, -12, 0, -10, 0, 1, "+z", "Concrete", PLATFORM, steps=3)
m.stairs(-14, -2, -10, 0, 0, 1, "-z", "Concrete", PLATFORM, steps=3)
for x in (-28, -14, 0, 14, 28):
    m.box((x, 3, 10), (0.5, 4, 0.5), "Metal", RAIL)
    m.box((x, 3, -6), (0.5, 4, 0.5), "Metal", RAIL)

# Tracks and the parked wagons.
for zc in (2, -14):
    for dz in (-1, 1):
        m.block(-40, zc + dz - 0.08, 40, zc + dz + 0.08, 0, 0.15, "Metal", RAIL)
for i, (x0, x1, zc) in enumerate([(-20, -6, 2), (8, 22, 2), (-30, -16, -14), (0, 14, -14)]):
    m.block(x0, zc - 1.6, x1, zc + 1.6, 0.15, 3.3, "Metal", WAGONS[i])

# Cargo yard: containers around B.
m.box((-26, 1.3, -25), (6, 2.6, 2.5), "Metal", CONTAINER)
m.box((-35, 1.3, -20), (2.5, 2.6, 6), "Metal", "#6a7d3a")
m.box((-35, 3.9, -20), (2.5, 2.6, 6), "Metal", CONTAINER)
m.box((8, 1.3, -24), (2.5, 2.6, 6), "Metal", "#3a5d7d")
m.crate(18, -20, 1.4, 0, "Metal", "#8a6d2a")

m.spawn_cluster("T", (24, 0, -24), 0, spacing=2.0)
m.spawn_cluster("CT", (0, 1, 22), 180, spacing=2.0)

m.patrol("Concourse West", (-30, 1, 20), 1.0, "CT", [(10, 1.5, 0), (0, 1.5, -8)])
m.patrol("Concourse East", (30, 1, 19), 1.0, "CT", [(-10, 1.5, 0), (0, 1.5, -8)])
m.patrol("Platform One West", (-24, 1, 10), 1.0, "CT", [(12, 1.5, 0), (0, 0.5, -8)])
m.patrol("Platform One Mid", (-4, 1, 10), 1.0, "Null", [(10, 1.5, 0), (-10, 1.5, 0), (0, 1.5, 6)])
m.patrol("Track One West", (-30, 0, 4.5), 1.0, "Null", [(10, 1.5, 0), (0, 1.5, -6)])
m.patrol("Platform Two West", (-24, 1, -6), 1.0, "T", [(12, 1.5, 0), (0, 0.5, 8)])
m.patrol("Platform Two East", (24, 1, -6), 1.0, "T", [(-12, 1.5, 0), (0, 1.5, 8)])
m.patrol("Track Two", (-6, 0, -14), 1.0, "T", [(8, 1.5, 0), (-8, 1.5, 0)])
m.patrol("Yard", (0, 0, -23), 1.0, "T", [(10, 1.5, 0), (-10, 1.5, 0), (0, 1.5, 6)])
m.patrol("Track Two East", (28, 0, -14), 1.0, "T", [(-8, 1.5, 0), (0, 1.5, 8)])

P = Map.point
m.bomb_site("A", (24, -1, -1), (38, 5, 13), (30, 1.2, 10),
            P("A Bomb", (30, 1, 10), 0.6, "Null", [(-8, 1.5, 0), (0, 1.5, 4), (0, 0.5, -8)]),
            [P("A Track", (33, 0, 4.6), 0.6, "CT", [(-10, 1.5, 0), (0, 1.5, -6)]),
             P("A Platform", (26, 1, 12), 0.8, "CT", [(-10, 1.5, 0), (6, 1.5, -4)])])
m.bomb_site("B", (-38, -1, -27.5), (-22, 5, -17), (-30, 0.2, -22),
            P("B Bomb", (-30, 0, -22), 0.6, "Null", [(8, 1.5, 0), (0, 1.5, 6), (-4, 1.5, -4)]),
            [P("B Containers", (-24, 0, -20), 0.8, "CT", [(-6, 1.5, -2), (6, 1.5, 0)]),
             P("B Corner", (-37, 0, -26), 0.8, "CT", [(8, 1.5, 4), (0, 1.5, 10)])])

m.sun("#fff6e6", 1.0, 48, 20)
m.lamp((0, 5, 22), "#ffe4b0", 1.4, 16)
m.overview((0, 64, -46), 56, 0)
m.menu_path([((-36, 5, 10), 6, 90), ((0, 4, -14), 5, 90), ((34, 8, -24), 12, -40)])
m.write()
