"""Skyscraper: the roof of a tower at dusk. A on the upper deck, B among the AC units of the main
roof, a helipad, glass partitions, metal everywhere; parapets keep everyone on the roof."""
from mapkit import Map

ROOF, DECK, STEEL, GLASS, AC, PAD, TANK = "#7d8288", "#5f656c", "#9aa3ab", "#9fc7d8", "#c9cdd1", "#3e4a52", "#a44a3f"

m = Map("skyscraper", "Skyscraper", ["Classic"], 5, ("#3f4f7a", "#f0a060"), "#6a6670")
m.floor(-30, -30, 30, 30, 0, "Metal", ROOF)

# Main roof parapets (glass on steel).
m.wall_line(-30, -30, 30, -30, 0, 1.2, "Metal", GLASS)
m.wall_line(-30, -30, -30, 14, 0, 1.2, "Metal", GLASS)
m.wall_line(30, -30, 30, 30, 0, 1.2, "Metal", GLASS)
m.wall_line(6, 30, 30, 30, 0, 1.2, "Metal", GLASS)

# The upper deck over the machine house, with a ramp from the east and stairs from the south.
m.block(-30, 14, 6, 30, 0, 4, "Metal", DECK)
m.ramp(6, 18, 14, 24, 0, 4, "-x", "Metal", STEEL)
m.stairs(-26, 8, -20, 14, 0, 4, "+z", "Metal", STEEL)
m.wall_line(-30, 14, 6, 14, 4, 1.1, "Metal", GLASS, gaps=[(-26, -20)])
m.wall_line(6, 14, 6, 30, 4, 1.1, "Metal", GLASS, gaps=[(18, 24)])
m.wall_line(-30, 30, 6, 30, 4, 1.1, "Metal", GLASS)
m.wall_line(-30, 14, -30, 30, 4, 1.1, "Metal", GLASS)
m.box((-14, 5.5, 18), (3, 3, 2), "Metal", AC)   # fans on the deck
m.box((-6, 4.6, 26), (2, 1.2, 1.5), "Metal", AC)

# Lift core, water tank, helipad.
m.block(-6, -6, 2, 2, 0, 5, "Concrete", DECK)
m.box((22, 2, 20), (3, 4, 3), "Metal", TANK)
m.block(12, -28, 28, -12, 0, 0.3, "Metal", PAD)
m.block(18.5, -24, 19.5, -16, 0.3, 0.32, "Metal", "#e8e8e8")
m.block(21.5, -24, 22.5, -16, 0.3, 0.32, "Metal", "#e8e8e8")
m.block(19.5, -20.5, 21.5, -19.5, 0.3, 0.32, "Metal", "#e8e8e8")

# Glass partitions on the main roof.
m.wall_line(-28, -14, -8, -14, 0, 2.6, "Metal", GLASS, gaps=[(-20, -16)], thickness=0.2)
m.wall_line(8, -28, 8, -16, 0, 2.6, "Metal", GLASS, thickness=0.2)

# B: AC units.
for x, z in [(14, 6), (24, -4), (21.5, 6.5), (14, -4)]:
    m.box((x, 0.8, z), (2, 1.6, 2), "Metal", AC)
m.box((-16, 0.8, -24), (2.5, 1.6, 1.5), "Metal", AC)
m.box((-22, 0.6, 0), (1.5, 1.2, 3), "Metal", AC)

# Service ladder on the lift core.
m.ladder((2.3, 0, -2), (-0.3, 0, -0.5), (0.3, 5.2, 0.5))

m.spawn_cluster("T", (-20, 0, -22), 0, spacing=2.0)
m.spawn_cluster("CT", (-17, 4, 24), 180, spacing=2.0)

m.patrol("Helipad", (20, 0.3, -20), 1.0, "T", [(0, 1.5, 10), (-10, 1.5, 0)])
m.patrol("Core South", (-2, 0, -10), 1.0, "Null", [(0, 1.5, -10), (8, 1.5, 0)])
m.patrol("Core North", (-2, 0, 6), 1.0, "Null", [(0, 5, 10), (10, 1.5, 0)])
m.patrol("West Glass", (-18, 0, -6), 1.0, "T", [(0, 1.5, 10), (8, 1.5, 0)])
m.patrol("T Corner", (-24, 0, -12), 1.0, "T", [(6, 1.5, 0), (0, 1.5, 8)])
m.patrol("Ramp Foot", (18, 0, 21), 1.0, "Null", [(-6, 3, 0), (0, 1.5, -10)])
m.patrol("Stairs Foot", (-23, 0, 4), 1.0, "Null", [(0, 3, 8), (8, 1.5, -4)])
m.patrol("Upper West", (-26, 4, 18), 1.0, "CT", [(0, -3, -10), (10, 1.5, 4)])
m.patrol("Ramp Top", (4.5, 4, 27), 0.8, "CT", [(6, -2, -6), (-8, 1.5, 0)])
m.patrol("East Deck", (26, 0, 14), 1.0, "CT", [(-6, 1.5, -8), (0, 1.5, 8)])
m.patrol("South Glass", (6, 0, -22), 1.0, "T", [(8, 1.5, 0), (-8, 1.5, 4)])
m.patrol("Centre", (6, 0, -2), 1.0, "Null", [(8, 1.5, 2), (0, 1.5, -10), (0, 1.5, 8)])

P = Map.point
m.bomb_site("A", (-9, 3, 15), (5, 8, 29), (-2, 4.2, 22),
            P("A Bomb", (-2, 4, 22), 0.6, "Null", [(8, 0, 0), (-8, 0, -2), (0, 0, -6)]),
            [P("A South Rail", (-6, 4, 17), 0.8, "CT", [(0, -3, -8), (6, 0, 4)]),
             P("A Back", (-2, 4, 28), 0.8, "CT", [(8, 0, -4), (-6, 0, -6)])])
m.bomb_site("B", (10, -1, -8), (28, 4, 10), (18, 0.2, 2),
            P("B Bomb", (18, 0, 1), 0.6, "Null", [(-8, 1.5, 0), (0, 1.5, -8), (6, 1.5, 6)]),
            [P("B Units", (11.5, 0, -7), 0.8, "CT", [(8, 1.5, 4), (-6, 1.5, 0)]),
             P("B East", (27, 0, 9), 0.8, "CT", [(-8, 1.5, -4), (0, 1.5, -10)])])

m.sun("#ffb070", 0.9, 18, -70)
m.lamp((0, 6, 0), "#ffe0a0", 1.5, 14)
m.lamp((18, 3, 2), "#d0e8ff", 1.2, 10)
m.overview((0, 58, -44), 55, 0)
m.menu_path([((-34, 6, -34), 5, 45), ((20, 8, -26), 12, -30), ((8, 9, 28), 14, 200)])
m.write()
