"""Small helpers for writing the map files by hand in Python.

Each map has its own script (content/maps/tools/<id>.py) that lays out its geometry and markers
with these helpers and writes content/maps/<id>.json. The JSON is what the game reads; run a
script again after changing it:  python3 content/maps/tools/desert_2.py
"""

import json
import math
import os

MAPS_DIR = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# Ramps and stairs rise towards this side; the value is the solid's yaw.
RISE_YAW = {"+z": 0, "+x": 90, "-z": 180, "-x": 270}


def r(v):
    return round(float(v), 3)


def vec(x, y, z):
    return [r(x), r(y), r(z)]


class Map:
    def __init__(self, map_id, name, modes, shop_radius, sky, ambient):
        self.doc = {
            "version": 1,
            "id": map_id,
            "name": name,
            "modes": modes,
            "shopRadius": shop_radius,
            "sky": {"top": sky[0], "horizon": sky[1], "ambient": ambient},
            "lights": [],
            "overviewCamera": None,
            "geometry": [],
            "spawnPoints": [],
            "waypoints": {"patrolPoints": []},
        }
        self.modes = modes

    # ---- geometry ----
    def block(self, x0, z0, x1, z1, y0, y1, surface, color):
        """An axis-aligned box by its extents."""
        lo_x, hi_x = sorted((x0, x1))
        lo_z, hi_z = sorted((z0, z1))
        lo_y, hi_y = sorted((y0, y1))
        self.doc["geometry"].append({
            "shape": "Box",
            "center": vec((lo_x + hi_x) / 2, (lo_y + hi_y) / 2, (lo_z + hi_z) / 2),
            "size": vec(hi_x - lo_x, hi_y - lo_y, hi_z - lo_z),
            "surface": surface,
            "color": color,
        })

    def box(self, center, size, surface, color, yaw=0):
        """A box by centre and size, turned about Y."""
        solid = {"shape": "Box", "center": vec(*center), "size": vec(*size), "surface": surface, "color": color}
        if yaw:
            solid["yaw"] = r(yaw)
        self.doc["geometry"].append(solid)

    def floor(self, x0, z0, x1, z1, top, surface, color, thickness=1.0):
        self.block(x0, z0, x1, z1, top - thickness, top, surface, color)

    def wall(self, x0, z0, x1, z1, bottom, height, surface, color, thickness=0.5):
        """A wall along an axis-aligned line from (x0, z0) to (x1, z1)."""
        t = thickness / 2
        if abs(z1 - z0) < 1e-6:
            self.block(x0, z0 - t, x1, z0 + t, bottom, bottom + height, surface, color)
        else:
            self.block(x0 - t, z0, x0 + t, z1, bottom, bottom + height, surface, color)

    def wall_line(self, x0, z0, x1, z1, bottom, height, surface, color, gaps=(), thickness=0.5):
        """A straight wall with openings; `gaps` are (from, to) ranges along the wall's own axis."""
        along_x = abs(z1 - z0) < 1e-6
        a0, a1 = sorted((x0, x1) if along_x else (z0, z1))
        cuts = [a0]
        for g0, g1 in sorted(gaps):
            cuts += [g0, g1]
        cuts.append(a1)
        for s0, s1 in zip(cuts[0::2], cuts[1::2]):
            if s1 - s0 > 1e-6:
                if along_x:
                    self.wall(s0, z0, s1, z0, bottom, height, surface, color, thickness)
                else:
                    self.wall(x0, s0, x0, s1, bottom, height, surface, color, thickness)

    def crate(self, x, z, size, bottom, surface, color, height=None, yaw=0):
        h = size if height is None else height
        self.box((x, bottom + h / 2, z), (size, h, size), surface, color, yaw)

    def _sloped(self, shape, x0, z0, x1, z1, y0, y1, rise, surface, color, steps=None):
        lo_x, hi_x = sorted((x0, x1))
        lo_z, hi_z = sorted((z0, z1))
        along_x = rise in ("+x", "-x")
        width = (hi_z - lo_z) if along_x else (hi_x - lo_x)
        length = (hi_x - lo_x) if along_x else (hi_z - lo_z)
        solid = {
            "shape": shape,
            "center": vec((lo_x + hi_x) / 2, (y0 + y1) / 2, (lo_z + hi_z) / 2),
            "size": vec(width, y1 - y0, length),
        }
        if RISE_YAW[rise]:
            solid["yaw"] = RISE_YAW[rise]
        if steps:
            solid["steps"] = steps
        solid["surface"] = surface
        solid["color"] = color
        self.doc["geometry"].append(solid)

    def ramp(self, x0, z0, x1, z1, y0, y1, rise, surface, color):
        """A wedge over the rectangle, from y0 at the low side up to y1 on the `rise` side."""
        self._sloped("Ramp", x0, z0, x1, z1, y0, y1, rise, surface, color)

    def stairs(self, x0, z0, x1, z1, y0, y1, rise, surface, color, steps=None):
        if steps is None:
            steps = max(2, int(math.ceil((y1 - y0) / 0.3)))
        self._sloped("Stairs", x0, z0, x1, z1, y0, y1, rise, surface, color, steps)

    # ---- markers ----
    def spawn_cluster(self, team, center, yaw, count=5, spacing=1.9, modes=None, ring=False):
        """`count` spawn points close together: a buy zone."""
        cx, cy, cz = center
        pts = []
        if ring:
            radius = spacing / (2 * math.sin(math.pi / count))
            for i in range(count):
                a = 2 * math.pi * i / count
                pts.append((cx + radius * math.cos(a), cz + radius * math.sin(a)))
        else:
            cols = 3
            rows = (count + cols - 1) // cols
            for i in range(count):
                row, col = divmod(i, cols)
                in_row = min(cols, count - row * cols)
                pts.append((cx + (col - (in_row - 1) / 2) * spacing, cz + (row - (rows - 1) / 2) * spacing))
        for x, z in pts:
            self.doc["spawnPoints"].append({
                "team": team, "modes": modes or self.modes, "position": vec(x, cy, z), "yaw": r(yaw)})

    @staticmethod
    def point(name, pos, radius, team, look):
        return {"name": name, "position": vec(*pos), "radius": r(radius), "preferredTeam": team,
                "lookSpots": [vec(*s) for s in look]}

    def patrol(self, name, pos, radius, team, look):
        self.doc["waypoints"]["patrolPoints"].append(self.point(name, pos, radius, team, look))

    def bomb_site(self, letter, box_min, box_max, bomb, bomb_point, guards):
        """`bomb_point` and each guard are Map.point(...) records."""
        sites = self.doc["waypoints"].setdefault("bombSites", {})
        sites[letter.lower()] = {
            "boxMin": vec(*box_min), "boxMax": vec(*box_max), "bomb": vec(*bomb),
            "bombPoint": bomb_point, "patrolPoints": guards}

    def ladder(self, pos, lower, upper):
        self.doc.setdefault("ladders", []).append({"position": vec(*pos), "lower": vec(*lower), "upper": vec(*upper)})

    # ---- views ----
    def sun(self, color, intensity, pitch, yaw):
        self.doc["lights"].append({"type": "Directional", "color": color, "intensity": r(intensity),
                                   "rotation": vec(pitch, yaw, 0)})

    def lamp(self, pos, color, intensity, range_):
        self.doc["lights"].append({"type": "Point", "color": color, "intensity": r(intensity),
                                   "position": vec(*pos), "range": r(range_)})

    def overview(self, pos, pitch, yaw, fov=60):
        self.doc["overviewCamera"] = {"position": vec(*pos), "rotation": vec(pitch, yaw, 0), "fieldOfView": r(fov)}

    def menu_path(self, poses):
        self.doc["menuCameraPath"] = [{"position": vec(*p), "rotation": vec(pitch, yaw, 0)} for p, pitch, yaw in poses]

    def write(self):
        path = os.path.join(MAPS_DIR, self.doc["id"] + ".json")
        with open(path, "w") as f:
            json.dump(self.doc, f, indent=1)
            f.write("\n")
        print("wrote", path, len(self.doc["geometry"]), "solids")
