"""Trix: a bright playground of geometric blocks. A raised plaza with four ramps, two stepped
towers, a pyramid, an arch to run under and scattered cubes."""
from mapkit import Map

FLOOR = "#f4f1e8"
RED, BLUE, YELLOW, GREEN, PURPLE, ORANGE, CYAN = "#e84a4a", "#3a7be0", "#f2c230", "#3cc46a", "#9a5ae0", "#f28a30", "#30c8d8"

m = Map("trix", "Trix", ["GunGame"], 5, ("#5ab0f0", "#e8f4ff"), "#8088a0")
m.floor(-28, -28, 28, 28, 0, "Concrete", FLOOR)
for (x0, z0, x1, z1), c in zip([(-28, -28, 28, -28), (-28, 28, 28, 28), (-28, -28, -28, 28), (28, -28, 28, 28)],
                               [RED, BLUE, YELLOW, GREEN]):
    m.wall_line(x0, z0, x1, z1, 0, 4, "Concrete", c)

# The plaza and its four ramps.
m.block(-6, -6, 6, 6, 0, 2, "Concrete", PURPLE)
m.ramp(-2, 6, 2, 12, 0, 2, "-z", "Concrete", CYAN)
m.ramp(-2, -12, 2, -6, 0, 2, "+z", "Concrete", CYAN)
m.ramp(6, -2, 12, 2, 0, 2, "-x", "Concrete", ORANGE)
m.ramp(-12, -2, -6, 2, 0, 2, "+x", "Concrete", ORANGE)

# Stepped towers in two corners.
m.block(14, 14, 22, 22, 0, 3, "Concrete", BLUE)
m.stairs(10, 16, 14, 20, 0, 3, "+x", "Concrete", YELLOW)
m.block(-22, -22, -14, -14, 0, 3, "Concrete", RED)
m.stairs(-14, -20, -10, -16, 0, 3, "-x", "Concrete", YELLOW)

# A pyramid and an arch.
for i, c in enumerate([GREEN, YELLOW, RED]):
    s = 6 - 2 * i
    m.box((-18, 0.5 + i, 18), (s, 1, s), "Concrete", c)
m.block(14, -20, 16, -12, 0, 3, "Concrete", ORANGE)
m.block(20, -20, 22, -12, 0, 3, "Concrete", ORANGE)
m.block(14, -20, 22, -12, 3, 3.5, "Concrete", PURPLE)

# Cubes and diamonds.
for x, z, s, c, yaw in [(-8, -16, 1.5, CYAN, 0), (8, 16, 1.5, CYAN, 0), (-16, 4, 2, GREEN, 45), (16, -4, 2, GREEN, 45),
                        (6, -20, 1.2, RED, 0), (-6, 20, 1.2, BLUE, 0), (22, 8, 1.6, PURPLE, 30), (-22, -8, 1.6, PURPLE, 30)]:
    m.crate(x, z, s, 0, "Metal", c, yaw=yaw)

m.spawn_cluster("CT", (-22, 0, 2), 90, spacing=2.0, count=6)
m.spawn_cluster("T", (22, 0, -2), -90, spacing=2.0, count=6)

m.patrol("Plaza", (0, 2, 0), 1.0, "Null", [(8, 0, 0), (-8, 0, 0), (0, 0, 8), (0, 0, -8)])
m.patrol("North Ramp", (0, 0, 14), 1.0, "Null", [(0, 2, -8), (8, 1.5, 4)])
m.patrol("South Ramp", (0, 0, -14), 1.0, "Null", [(0, 2, 8), (-8, 1.5, -4)])
m.patrol("East Ramp", (14, 0, 0), 1.0, "T", [(-8, 2, 0), (0, 1.5, 8)])
m.patrol("West Ramp", (-14, 0, 0), 1.0, "CT", [(8, 2, 0), (0, 1.5, -8)])
m.patrol("Blue Tower", (18, 3, 18), 1.0, "CT", [(-10, -1, -10), (-8, -2, 0)])
m.patrol("Red Tower", (-18, 3, -18), 1.0, "T", [(10, -1, 10), (8, -2, 0)])
m.patrol("Pyramid", (-12, 0, 18), 1.0, "CT", [(8, 1.5, -8), (0, 1.5, 8)])
m.patrol("Arch", (18, 0, -16), 1.0, "T", [(0, 1.5, 8), (0, 1.5, -8)])
m.patrol("North East", (10, 0, 24), 1.0, "Null", [(-10, 1.5, 0), (0, 1.5, -10)])
m.patrol("South West", (-10, 0, -24), 1.0, "Null", [(10, 1.5, 0), (0, 1.5, 10)])
m.patrol("Low West", (-8, 0, -9), 1.0, "Null", [(0, 1.5, -8), (-8, 1.5, 0)])
m.patrol("Low East", (8, 0, 9), 1.0, "Null", [(0, 1.5, 8), (8, 1.5, 0)])

m.sun("#ffffff", 1.1, 55, 20)
m.overview((0, 48, -36), 56, 0)
m.menu_path([((-26, 6, -26), 12, 45), ((0, 4, -20), 6, 0), ((24, 6, 24), 12, 225)])
m.write()
