"""Overkill: a compact warehouse arena. Rack rows on the floor, catwalks along both long walls and
a bridge across the middle aisle."""
from mapkit import Map

FLOOR, WALL, RACK, WALK, CRATE, LIFT = "#8d8d86", "#6b7680", "#d07a2a", "#4d5560", "#9a7848", "#e0b020"

m = Map("overkill", "Overkill", ["GunGame"], 5, ("#5d6d80", "#b8c2cc"), "#6c6f74")
m.floor(-25, -25, 25, 25, 0, "Concrete", FLOOR)
for x0, z0, x1, z1 in [(-25, -25, 25, -25), (-25, 25, 25, 25), (-25, -25, -25, 25), (25, -25, 25, 25)]:
    m.wall_line(x0, z0, x1, z1, 0, 10, "Concrete", WALL)

# Catwalks, their stairs at both ends, railings, and the bridge over the aisle.
for side in (-1, 1):
    x_out, x_in = 25 * side, 21 * side
    m.block(x_out, -18, x_in, 18, 3.1, 3.5, "Metal", WALK)
    m.stairs(x_out, -24, x_in, -18, 0, 3.5, "+z", "Metal", WALK)
    m.stairs(x_out, 18, x_in, 24, 0, 3.5, "-z", "Metal", WALK)
    m.wall_line(x_in, -18, x_in, 18, 3.5, 1.0, "Metal", WALK, gaps=[(-1, 1)], thickness=0.1)
m.block(-21, -1, 21, 1, 3.1, 3.5, "Metal", WALK)

# Rack rows either side of the aisle.
for x in (-14, -7, 7, 14):
    for z0, z1 in [(-12, -3), (3, 12)]:
        m.block(x - 0.4, z0, x + 0.4, z1, 0, 2.8, "Metal", RACK)
m.box((0, 1.5, -8), (2, 3, 3), "Metal", LIFT)      # forklift
m.crate(0, 6, 1.4, 0, "Metal", CRATE)
m.crate(0, 6, 1.1, 1.4, "Metal", CRATE)
m.crate(-18, 0, 1.5, 0, "Metal", CRATE)
m.crate(18, 0, 1.5, 0, "Metal", CRATE, height=2.2)
m.crate(-10, 20, 1.4, 0, "Metal", CRATE)
m.crate(10, -20, 1.4, 0, "Metal", CRATE)

m.spawn_cluster("CT", (0, 0, 20), 180, spacing=2.0, count=6)
m.spawn_cluster("T", (0, 0, -20), 0, spacing=2.0, count=6)

m.patrol("North West", (-17, 0, 15), 1.0, "CT", [(8, 1.5, -6), (0, 3, -10)])
m.patrol("North East", (17, 0, 15), 1.0, "CT", [(-8, 1.5, -6), (0, 3, -10)])
m.patrol("South West", (-17, 0, -15), 1.0, "T", [(8, 1.5, 6), (0, 3, 10)])
m.patrol("South East", (17, 0, -15), 1.0, "T", [(-8, 1.5, 6), (0, 3, 10)])
m.patrol("Aisle West", (-10.5, 0, 0), 1.0, "CT", [(10, 1.5, 0), (-8, 1.5, 0)])
m.patrol("Aisle East", (10.5, 0, 0), 1.0, "T", [(-10, 1.5, 0), (8, 1.5, 0)])
m.patrol("West Catwalk", (-23, 3.5, 8), 0.8, "CT", [(10, -2, 0), (0, 0, -12)])
m.patrol("East Catwalk", (23, 3.5, -8), 0.8, "T", [(-10, -2, 0), (0, 0, 12)])
m.patrol("Bridge West", (-10, 3.5, 0), 0.6, "CT", [(0, -2, 8), (0, -2, -8), (10, 0, 0)])
m.patrol("Bridge East", (10, 3.5, 0), 0.6, "T", [(0, -2, 8), (0, -2, -8), (-10, 0, 0)])
m.patrol("Centre North", (0, 0, 13), 1.0, "CT", [(0, 1.5, -8), (8, 1.5, 0)])
m.patrol("Centre South", (0, 0, -13), 1.0, "T", [(0, 1.5, 8), (-8, 1.5, 0)])
m.patrol("Racks West", (-10.5, 0, -8), 1.0, "T", [(0, 1.5, 6), (0, 1.5, -6)])
m.patrol("Racks East", (10.5, 0, 8), 1.0, "CT", [(0, 1.5, -6), (0, 1.5, 6)])

m.sun("#f4f6ff", 0.8, 60, 30)
m.lamp((0, 8, -12), "#fff0d0", 1.3, 16)
m.lamp((0, 8, 12), "#fff0d0", 1.3, 16)
m.overview((0, 44, -30), 58, 0)
m.menu_path([((-22, 5, -22), 10, 45), ((20, 5, 0), 10, -90)])
m.write()
