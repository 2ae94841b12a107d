"""Tram depot: two long tram sheds with tracks and maintenance pits, a yard between them and
narrow lanes outside."""
from mapkit import Map

YARD, SHED, ROOF, RAIL, PIT, CRATE = "#7b7770", "#8a5a44", "#4a4f55", "#55585c", "#5a5650", "#9a7848"
TRAMS = ["#d8c23a", "#c8462e"]
PITS = [(-17, -12, -13, 6), (13, -6, 17, 12)]

m = Map("tram_depot", "Tram Depot", ["GunGame"], 5, ("#8aa4c0", "#d8dde2"), "#6e6c6a")
# The yard floor around the two pits (solid down to the pit floor).
for x0, z0, x1, z1 in [(-30, -25, -17, 25), (-17, -25, -13, -12), (-17, 6, -13, 25), (-13, -25, 13, 25),
                       (13, -25, 17, -6), (13, 12, 17, 25), (17, -25, 30, 25)]:
    m.block(x0, z0, x1, z1, -2.2, 0, "Concrete", YARD)
for x0, z0, x1, z1 in PITS:
    m.block(x0, z0, x1, z1, -2.2, -1.2, "Concrete", PIT)
m.stairs(-17, 4, -13, 6, -1.2, 0, "+z", "Concrete", PIT, steps=4)
m.stairs(13, -6, 17, -4, -1.2, 0, "-z", "Concrete", PIT, steps=4)
for x0, z0, x1, z1 in [(-30, -25, 30, -25), (-30, 25, 30, 25), (-30, -25, -30, 25), (30, -25, 30, 25)]:
    m.wall_line(x0, z0, x1, z1, 0, 5, "Concrete", SHED)

# Sheds: side walls with doors, a roof, a tram on its rails.
for side, outer_gap, tram_z in [(-1, (6, 9), (-10, 4)), (1, (-9, -6), (-4, 10))]:
    inner, outer = 6 * side, 24 * side
    m.wall_line(inner, -16, inner, 16, 0, 6, "Concrete", SHED, gaps=[(-2, 2)])
    m.wall_line(outer, -16, outer, 16, 0, 6, "Concrete", SHED, gaps=[outer_gap])
    m.block(inner, -16, outer, 16, 6, 6.4, "Metal", ROOF)
    for rx in (19 * side, 21 * side):
        m.block(rx - 0.08, -16, rx + 0.08, 16, 0, 0.15, "Metal", RAIL)
    m.block(20 * side - 1.3, tram_z[0], 20 * side + 1.3, tram_z[1], 0.15, 3.4, "Metal", TRAMS[side > 0])

m.crate(0, -6, 1.5, 0, "Metal", CRATE)
m.crate(3, 5, 1.4, 0, "Metal", CRATE, height=2.2)
m.crate(-3, 14, 1.4, 0, "Metal", CRATE)
m.box((-27, 0.6, -10), (2, 1.2, 4), "Metal", "#3a5d7d")
m.box((27, 0.6, 12), (2, 1.2, 4), "Metal", "#3a5d7d")

# Roof ladders on the outer shed walls.
m.ladder((-24.6, 0, -12), (-0.3, 0, -0.5), (0.3, 6.6, 0.5))
m.ladder((24.6, 0, 12), (-0.3, 0, -0.5), (0.3, 6.6, 0.5))

m.spawn_cluster("CT", (0, 0, 21), 180, spacing=2.0, count=6)
m.spawn_cluster("T", (0, 0, -21), 0, spacing=2.0, count=6)

m.patrol("West Shed North", (-10, 0, 12), 1.0, "CT", [(0, 1.5, -10), (-6, 1.5, 0)])
m.patrol("West Shed South", (-10, 0, -12), 1.0, "T", [(0, 1.5, 10), (-6, 1.5, 0)])
m.patrol("West Pit", (-15, -1.2, -4), 0.8, "Null", [(0, 1.5, 8), (0, 1.5, -6)])
m.patrol("East Shed North", (10, 0, 12), 1.0, "CT", [(0, 1.5, -10), (6, 1.5, 0)])
m.patrol("East Shed South", (10, 0, -12), 1.0, "T", [(0, 1.5, 10), (6, 1.5, 0)])
m.patrol("East Pit", (15, -1.2, 4), 0.8, "Null", [(0, 1.5, -8), (0, 1.5, 6)])
m.patrol("Yard", (0, 0, 0), 1.0, "Null", [(0, 1.5, 10), (0, 1.5, -10), (8, 1.5, 0)])
m.patrol("West Lane", (-27, 0, 0), 1.0, "Null", [(0, 1.5, 10), (0, 1.5, -8)])
m.patrol("East Lane", (27, 0, 0), 1.0, "Null", [(0, 1.5, 10), (0, 1.5, -10)])
m.patrol("North West", (-27, 0, 20), 1.0, "CT", [(8, 1.5, 0), (0, 1.5, -10)])
m.patrol("South East", (27, 0, -20), 1.0, "T", [(-8, 1.5, 0), (0, 1.5, 10)])
m.patrol("West Tram", (-22.5, 0, 10), 0.6, "CT", [(0, 1.5, -10), (4, 1.5, 4)])
m.patrol("East Tram", (22.5, 0, -11), 0.6, "T", [(0, 1.5, 10), (-4, 1.5, -4)])

m.sun("#fff2dc", 1.0, 45, -20)
m.lamp((-15, 5, 0), "#ffe0a0", 1.2, 12)
m.lamp((15, 5, 0), "#ffe0a0", 1.2, 12)
m.overview((0, 50, -38), 56, 0)
m.menu_path([((0, 4, -24), 8, 0), ((-27, 5, 22), 10, 150)])
m.write()
