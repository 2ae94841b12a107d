"""Desert city: a palace terrace above A, market stalls on B, a walled connector, ramps and stairs."""
from mapkit import Map

TILE, SANDSTONE, PALACE, STALL, CLOTH, CRATE = "#e0c89a", "#d9b77e", "#c7a06a", "#8c6239", "#b8432f", "#9a7848"

m = Map("desert_city", "Desert city", ["Classic"], 5, ("#6fa8dc", "#f3e2c0"), "#85786a")
m.floor(-38, -35, 38, 35, 0, "Concrete", TILE)
for x0, z0, x1, z1 in [(-38, -35, 38, -35), (-38, 35, 38, 35), (-38, -35, -38, 35), (38, -35, 38, 35)]:
    m.wall_line(x0, z0, x1, z1, 0, 7, "Concrete", SANDSTONE)

# Buildings.
m.block(-38, -35, -26, -28, 0, 6, "Concrete", PALACE)
m.block(-2, 2, 8, 10, 0, 5, "Concrete", SANDSTONE)      # window room in mid
m.block(-38, -10, -26, 8, 0, 6, "Concrete", SANDSTONE)   # between A and CT
m.block(14, -8, 26, 6, 0, 6, "Concrete", SANDSTONE)      # apartments
m.block(-14, 16, 8, 35, 0, 6, "Concrete", PALACE)        # between CT and B

# Palace terrace above A: a ramp up from the T side, stairs down into A.
m.block(-4, -35, 14, -24, 0, 2, "Concrete", PALACE)
m.ramp(14, -33, 22, -27, 0, 2, "-x", "Concrete", SANDSTONE)
m.stairs(-8, -32, -4, -27, 0, 2, "+x", "Concrete", SANDSTONE)
for x in (0, 8):
    m.crate(x, -31, 0.8, 2, "Concrete", SANDSTONE, height=3)  # pillars

# A: walled off from mid, open to the connector and the CT lane.
m.wall_line(-8, -24, -8, -14, 0, 4, "Concrete", SANDSTONE)
m.wall_line(-26, -6, -8, -6, 0, 4, "Concrete", SANDSTONE, gaps=[(-23, -19)])
m.crate(-20, -24, 1.4, 0, "Metal", CRATE)
m.crate(-18.6, -24, 1.4, 0, "Metal", CRATE)
m.crate(-20, -24, 1.2, 1.4, "Metal", CRATE)
m.crate(-12, -18, 1.5, 0, "Metal", CRATE, height=1.0)
m.box((-24, 0.9, -20), (1.0, 1.8, 3.0), "Concrete", SANDSTONE)

# B: the market, stalls of counters under awnings on posts.
for x, z in [(20, 16), (28, 22), (20, 28)]:
    m.box((x, 0.5, z), (2.5, 1.0, 1.0), "Metal", STALL)
    for dx in (-1.4, 1.4):
        m.box((x + dx, 1.15, z + 0.9), (0.2, 2.3, 0.2), "Metal", STALL)
    m.box((x, 2.38, z + 0.4), (3.2, 0.15, 2.2), "Metal", CLOTH)
m.crate(34, 14, 1.5, 0, "Metal", CRATE)

# Mid and lanes: cover.
m.crate(4, -12, 1.3, 0, "Metal", CRATE)
m.crate(20, -16, 1.5, 0, "Metal", CRATE, height=2.0)
m.crate(-20, 4, 1.4, 0, "Metal", CRATE)
m.box((35.5, 0.6, 0), (2.0, 1.2, 4.0), "Metal", CRATE)

m.spawn_cluster("T", (30, 0, -26), -90, spacing=2.0)
m.spawn_cluster("CT", (-30, 0, 24), 90, spacing=2.0)

m.patrol("Palace", (5, 2, -27.5), 0.8, "T", [(-8, -0.5, 0), (0, -1, 8), (8, 0, 0)])
m.patrol("Palace Ramp", (25, 0, -31), 1.0, "T", [(-8, 1.5, 0), (0, 1.5, 8)])
m.patrol("Mid South", (4, 0, -18), 1.0, "Null", [(0, 1.5, 10), (-8, 1.5, 0), (8, 1.5, 0)])
m.patrol("Window", (4, 0, -2), 1.0, "CT", [(0, 1.5, -10), (-8, 1.5, 0), (8, 1.5, -4)])
m.patrol("Short", (2, 0, 13), 1.0, "CT", [(10, 1.5, 0), (-8, 1.5, 0)])
m.patrol("Connector", (-14, 0, -10), 1.0, "Null", [(6, 1.5, 0), (-6, 1.5, 0), (0, 1.5, -6)])
m.patrol("CT Lane", (-22, 0, 0), 1.0, "CT", [(0, 1.5, -8), (0, 1.5, 8)])
m.patrol("CT North", (-20, 0, 25), 1.0, "CT", [(8, 1.5, -8), (-6, 1.5, 0)])
m.patrol("T Lane", (32, 0, -5), 1.0, "T", [(0, 1.5, 10), (0, 1.5, -10)])
m.patrol("Apartments Exit", (30, 0, 8), 1.0, "T", [(-6, 1.5, 6), (0, 1.5, -8)])
m.patrol("Market Mouth", (10, 0, 13), 1.0, "Null", [(8, 1.5, 4), (-8, 1.5, 0)])
m.patrol("Jungle", (-14, 0, 2), 1.0, "Null", [(6, 1.5, 0), (0, 1.5, -6), (-6, 1.5, 4)])

P = Map.point
m.bomb_site("A", (-25, -1, -27), (-9, 4, -15), (-16, 0.2, -20),
            P("A Bomb", (-16, 0, -20), 0.7, "Null", [(0, 1.5, -6), (6, 1.5, 0), (-6, 1.5, 4)]),
            [P("A Boxes", (-22, 0, -17), 0.8, "CT", [(6, 1.5, -4), (0, 1.5, 6)]),
             P("A Stairs", (-12, 0, -25.5), 0.8, "CT", [(4, 1.5, -2), (-6, 1.5, 4)])])
m.bomb_site("B", (16, -1, 11), (36, 4, 33), (25, 0.2, 17),
            P("B Bomb", (25, 0, 17), 0.7, "Null", [(6, 1.5, 0), (-8, 1.5, 0), (0, 1.5, 8)]),
            [P("B Stalls", (17, 0, 22), 0.8, "CT", [(8, 1.5, 0), (0, 1.5, -8)]),
             P("B Corner", (32, 0, 30), 0.8, "CT", [(-8, 1.5, 0), (0, 1.5, -10)])])

m.sun("#fff4dc", 1.15, 55, 35)
m.overview((0, 66, -48), 55, 0)
m.menu_path([((-30, 10, -30), 14, 40), ((6, 7, -29), 8, -30), ((30, 12, 30), 18, 220), ((-20, 9, 14), 12, 120)])
m.write()
