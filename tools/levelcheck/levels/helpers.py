"""The pieces levels are made of, shared by every world's module (world1.py ... world6.py).

Units are world units of the play field (x from -1.778 to 1.778, y from -1 to 1, ground at the
bottom edge); angles are degrees, counter-clockwise. A plain block is 0.3 x 0.06.
"""
import math

# BLOCK_STATE numbers (src/data/Enums.h).
TARGET, HIGH, MIDDLE, LOW, GAMEOVER, GATE, ROTATE, RAIL = 1, 2, 3, 4, 5, 6, 9, 10
# CANNON_DIRECTION and ROTATE_AXIS numbers.
BOTTOM, LEFT, RIGHT, TOP = 0, 1, 2, 3
CENTER, EDGE = 0, 1

GROUND = -1.0          # top of the ground
BLOCK_LEN, BLOCK_THICK = 0.30, 0.06
GATE_LEN = 0.46  # two 0.2 halves around a 0.06 post
SPEED, GRAVITY = 5.0, 9.81
BALL_Y = GROUND + 0.14  # a cannon standing on the ground
LEFT_X, RIGHT_X = -1.62, 1.62
TOP_Y = 0.68  # the barrel clears the level label above it


def num(v):
    v = round(v, 4)
    return 0.0 if v == 0 else v


def quat_z(deg):
    h = math.radians(deg) / 2.0
    return {"x": 0.0, "y": 0.0, "z": num(math.sin(h)), "w": num(math.cos(h))}


def vec(x, y):
    return {"x": num(x), "y": num(y), "z": 0.0}


# --- ballistic helpers used to place things on a chosen aim --------------------------------

def arc_point(c, deg, t):
    a = math.radians(deg)
    return (c[0] + SPEED * math.cos(a) * t,
            c[1] + SPEED * math.sin(a) * t - 0.5 * GRAVITY * t * t)


def arc_x_at_y(c, deg, y):
    """x where the arc of aim `deg` from `c` comes down through height y."""
    a = math.radians(deg)
    vy = SPEED * math.sin(a)
    disc = vy * vy + 2 * GRAVITY * (c[1] - y)
    t = (vy + math.sqrt(disc)) / GRAVITY
    return c[0] + SPEED * math.cos(a) * t


def arc_y_at_x(c, deg, x):
    a = math.radians(deg)
    t = (x - c[0]) / (SPEED * math.cos(a))
    return arc_point(c, deg, t)[1]


class Level:
    def __init__(self, idea, mechanics):
        self.idea = idea
        self.mechanics = mechanics
        self.blocks = []
        self.rotates = []
        self.rails = []
        self.cookies = []
        self.ball = None
        self.dir = BOTTOM
        self.goal = None

    # --- the cannon and the basket ---
    def cannon(self, x, y=BALL_Y, d=BOTTOM):
        self.ball, self.dir = (x, y), d
        return self.ball

    def basket(self, x, y=GROUND + 0.01, w=0.2, h=0.2):
        self.goal = (x, y, w, h)

    def pedestal(self, x, n, kind=MIDDLE):
        """A column of n upright blocks capped flat, for a raised basket; returns its top."""
        top = self.column(x, n, kind)
        self.block(x, top + BLOCK_THICK / 2, 0, kind)
        return top + BLOCK_THICK

    # --- blocks ---
    def block(self, x, y, deg=0.0, kind=MIDDLE):
        self.blocks.append((x, y, deg, kind))

    def run(self, x, y, deg, n, kind=MIDDLE):
        """n blocks end to end from (x, y) in direction deg; returns the far end."""
        a = math.radians(deg)
        dx, dy = math.cos(a) * BLOCK_LEN, math.sin(a) * BLOCK_LEN
        for i in range(n):
            self.block(x + dx * (i + 0.5), y + dy * (i + 0.5), deg, kind)
        return (x + dx * n, y + dy * n)

    def column(self, x, n, kind=MIDDLE, base=GROUND):
        """A wall of n upright blocks standing on `base`; returns its top."""
        return self.run(x, base, 90, n, kind)[1]

    def backboard(self, kind=TARGET, n=1):
        """An upright block just behind the basket's far wall that drops long shots in."""
        gx, gy, w, h = self.goal
        side = 1 if gx > self.ball[0] else -1
        self.run(gx + side * (w / 2 + BLOCK_THICK / 2 + 0.01), gy, 90, n, kind)

    def funnel(self, kind_near=LOW, kind_far=LOW, slope=32.0):
        """Two sloped blocks over the basket walls that steer a rough shot in; kind_far None
        leaves the far one out (where a backboard stands)."""
        gx, gy, w, h = self.goal
        top = gy + h
        a = math.radians(slope)
        cx = BLOCK_LEN / 2 * math.cos(a)
        cy = BLOCK_LEN / 2 * math.sin(a)
        self.block(gx - w / 2 - cx + 0.01, top + cy + 0.01, -slope, kind_near)
        if kind_far is not None:
            self.block(gx + w / 2 + cx - 0.01, top + cy + 0.01, slope, kind_far)

    def flanks(self, kind=GAMEOVER):
        """Blocks lying on the ground against both basket walls: only a shot that drops in counts."""
        gx, gy, w, h = self.goal
        for side in (-1, 1):
            self.block(gx + side * (w / 2 + 0.01 + BLOCK_LEN / 2), GROUND + BLOCK_THICK / 2, 0, kind)

    def gate(self, x, y, deg=0.0):
        self.block(x, y, deg, GATE)

    def gate_slot(self, x, y, gap):
        """Two gates side by side with a `gap` wide slot between them, centred on x."""
        half = GATE_LEN / 2 + gap / 2
        self.gate(x - half, y)
        self.gate(x + half, y)

    def rotor(self, x, y, deg=0.0, axis=CENTER, turn=0.0):
        """A hinged piece; `turn` seconds per full turn of its motor, 0 = swings when struck."""
        self.block(x, y, deg, ROTATE)
        self.rotates.append((axis, turn))

    def rail(self, x, y, angle, length=350, move=0.75, kind=MIDDLE, piece_deg=0.0):
        """A piece of `kind` sliding on a rail through (x, y); `move` seconds per 0.5 units."""
        self.block(x, y, 0.0, RAIL)
        self.rails.append((piece_deg, kind, move, length, angle))

    def cookie(self, x, y):
        self.cookies.append((x, y))

    # --- output ---
    def record(self, stage):
        gx, gy, w, h = self.goal
        return {
            "Stage": stage,
            "BallPos": vec(*self.ball),
            "dir": self.dir,
            "GoalPos": vec(gx, gy),
            "GoalWidth": w,
            "GoalHeigth": h,
            "Blocks": [{"pos": vec(x, y), "rot": quat_z(d), "state": k} for x, y, d, k in self.blocks],
            "RotateBlocks": [{"pos": vec(0, 0), "rot": {"x": 0, "y": 0, "z": 0, "w": 0}, "state": MIDDLE,
                              "axis": axis, "rotateTime": turn} for axis, turn in self.rotates],
            "RailBlocks": [{"pos": vec(0, 0), "rot": quat_z(pd), "state": k, "moveTime": mv,
                            "railLength": ln, "railAngle": ang} for pd, k, mv, ln, ang in self.rails],
            "Cookies": [{"pos": vec(x, y), "cookieId": i} for i, (x, y) in enumerate(self.cookies)],
        }


def collector(levels):
    """The `@level(idea, mechanics)` decorator of one world: each use describes the next level
    of `levels` (the decorated function builds it on a fresh Level)."""
    def level(idea, mechanics):
        def wrap(fn):
            lv = Level(idea, mechanics)
            fn(lv)
            levels.append(lv)
            return fn
        return wrap
    return level
