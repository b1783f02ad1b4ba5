#!/usr/bin/env python3
"""The sixty shipped levels, written as readable descriptions.

Run `python3 tools/levelcheck/levels.py` after changing a level: it rewrites
resources/JsonData/MapTable.json, LevelInfo.json and LevelDesign.tsv (the design table that
levelcheck's report shows beside each level's measured window). The JSON files are generated
output; edit the descriptions here, never the files.

Units are world units of the play field (x from -1.778 to 1.778, y from -1 to 1, ground at the
bottom edge); angles are degrees, counter-clockwise. A plain block is 0.3 x 0.06.
"""
import json
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "resources", "JsonData")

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
        """Two sloped blocks over the basket walls that steer a rough shot in."""
        gx, gy, w, h = self.goal
        top = gy + h
        a = math.radians(slope)
        cx = BLOCK_LEN / 2 * math.cos(a)
        cy = BLOCK_LEN / 2 * math.sin(a)
        self.block(gx - w / 2 - cx + 0.01, top + cy + 0.01, -slope, kind_near)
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


LEVELS = []


def level(idea, mechanics):
    def wrap(fn):
        lv = Level(idea, mechanics)
        fn(lv)
        LEVELS.append(lv)
        return fn
    return wrap


# ============================================================================================
# 0-5: aiming and the preview. Wide baskets, one or two targets, no hazards.
# ============================================================================================

@level("Tutorial: one high lob into a wide basket; a funnel forgives a rough aim.", "aim, preview")
def _(L):
    c = L.cannon(-1.40)
    L.basket(round(arc_x_at_y(c, 67.5, GROUND + 0.2), 3), w=0.25)
    L.funnel(LOW, TARGET)


@level("Aim low: a flat shot rolls into the basket; a target backboard catches long throws.",
       "aim, targets")
def _(L):
    L.cannon(-1.40)
    L.basket(0.15, w=0.25)
    L.backboard(TARGET)
    L.block(-0.55, -0.55, 0, TARGET)


@level("Over the hedge: a wall hides the basket and the preview shows the lob over it.",
       "preview, lob")
def _(L):
    L.cannon(-1.40)
    L.column(-0.35, 2)
    L.basket(0.55, w=0.3)
    L.backboard(TARGET)
    L.cookie(-0.35, 0.45)


@level("Under the roof: only a flat shot passes below the low roof.", "preview, flat shot")
def _(L):
    L.cannon(-1.40)
    L.run(-1.0, -0.40, 0, 4)
    L.block(-0.4, -0.34, 0, TARGET)
    L.basket(0.65, w=0.24)
    L.backboard(TARGET)


@level("A basket on a pedestal: drop the ball onto the raised basket.", "aim, raised basket")
def _(L):
    L.cannon(-1.40)
    top = L.pedestal(0.65, 1)
    L.basket(0.65, top, w=0.30)
    L.backboard(TARGET)
    L.block(-0.25, 0.15, 0, TARGET)


@level("Long throw: the basket stands at the far side, just inside the longest 45-degree arc.",
       "aim, range")
def _(L):
    L.cannon(-1.45)
    L.basket(0.98, w=0.24)
    L.backboard(TARGET)
    L.block(-0.25, -0.93, 0, TARGET)
    L.cookie(-0.35, 0.10)



# ============================================================================================
# 6-12: bounces. High blocks spring, middle blocks bank, low blocks stop the ball dead.
# ============================================================================================

@level("High block: a springy pad on the floor throws the ball up onto a raised basket.",
       "high block")
def _(L):
    L.cannon(-1.40)
    L.run(-0.55, GROUND + BLOCK_THICK / 2, 0, 2, HIGH)
    L.column(0.55, 2)
    top = L.pedestal(0.95, 1)
    L.basket(0.95, top, w=0.22)
    L.backboard(TARGET)
    L.block(-0.25, 0.35, 0, TARGET)


@level("Bank shot: the basket hides behind a pillar; bounce the lob off the right wall.",
       "middle block, bank")
def _(L):
    L.cannon(-1.40)
    L.column(1.64, 3)
    L.column(0.95, 1)
    L.basket(1.49, w=0.22)
    L.block(0.95, -0.67, 0, TARGET)
    L.block(0.25, 0.30, 0, TARGET)


@level("Low block: the dead ledge kills the bounce and the ball rolls off its end into the basket.",
       "low block")
def _(L):
    L.cannon(-1.40)
    L.run(-0.20, -0.30, -10, 3, LOW)
    L.column(0.72, 1)
    L.basket(0.98, w=0.18)
    L.block(0.05, -0.62, 0, TARGET)
    L.cookie(-0.35, 0.45)


@level("Breather: two springy pads bounce the ball like a skipping stone into a wide basket.",
       "high block")
def _(L):
    L.cannon(-1.45)
    L.block(-0.55, GROUND + BLOCK_THICK / 2, 0, HIGH)
    L.block(0.35, GROUND + BLOCK_THICK / 2, 0, HIGH)
    L.basket(1.15, w=0.3)
    L.backboard(TARGET, 2)
    L.block(-0.1, -0.25, 0, TARGET)


@level("Roof bank: a tilted roof turns a steep shot down into a basket tucked under a ledge.",
       "middle block, bank")
def _(L):
    L.cannon(-1.40)
    L.run(0.10, 0.55, -20, 3)
    L.run(0.25, -0.45, 0, 2)
    L.column(0.25, 1)
    L.basket(1.25, w=0.22)
    L.column(1.64, 2)
    L.block(0.75, 0.0, 0, TARGET)


@level("Staircase: the ball tumbles down three target steps into the basket.",
       "targets, middle block")
def _(L):
    L.cannon(-1.40)
    for i in range(3):
        L.block(-0.10 + 0.36 * i, -0.05 - 0.25 * i, -8, TARGET)
    L.column(1.64, 2)
    L.basket(1.05, w=0.32)
    L.column(-0.45, 1)


@level("High wall, low shelf: bounce off the springy wall and land dead on the shelf basket.",
       "high block, low block")
def _(L):
    L.cannon(-1.40)
    L.column(1.64, 4, HIGH)
    top = L.pedestal(0.45, 1, LOW)
    L.basket(0.45, top, w=0.18)
    L.backboard(TARGET)
    L.block(1.10, 0.40, 0, TARGET)
    L.column(-0.30, 1)
    L.cookie(1.35, -0.55)


# ============================================================================================
# 13-20: game-over blocks, gates, the first cannons on the side walls.
# ============================================================================================

@level("Game-over floor: red blocks cover the ground before the basket; land past them.",
       "game-over block")
def _(L):
    L.cannon(-1.40)
    L.run(-0.10, GROUND + BLOCK_THICK / 2, 0, 3, GAMEOVER)
    L.basket(1.05, w=0.22)
    L.backboard(TARGET)
    L.block(-0.45, 0.05, 0, TARGET)


@level("Red pillar: thread the lob over a game-over pillar and under the roof.",
       "game-over block, lob")
def _(L):
    L.cannon(-1.40)
    L.column(0.10, 2, GAMEOVER)
    L.run(-0.35, 0.62, 0, 3)
    L.basket(0.80, w=0.22)
    L.backboard(TARGET)
    L.block(-0.65, -0.35, 0, TARGET)


@level("Gate: drop the lob through the slot between two gates into the basket below.",
       "gate")
def _(L):
    L.cannon(-1.40)
    L.gate_slot(0.95, -0.40, 0.30)
    L.basket(0.95, w=0.22)
    L.backboard(TARGET)
    L.block(-0.40, 0.25, 0, TARGET)


@level("Breather: a cannon on the left wall fires sideways across an open floor.",
       "cannon LEFT")
def _(L):
    L.cannon(LEFT_X, 0.20, LEFT)
    L.basket(0.55, w=0.25)
    L.backboard(TARGET)
    L.block(-0.30, -0.45, 0, TARGET)


@level("Right-hand cannon: the same throw, mirrored, over a low hedge.", "cannon RIGHT")
def _(L):
    L.cannon(RIGHT_X, 0.05, RIGHT)
    L.column(0.20, 1)
    L.basket(-0.55, w=0.24)
    L.backboard(TARGET)
    L.block(0.20, -0.67, 0, TARGET)
    L.cookie(0.85, 0.55)


@level("Gate and red floor: the only dry landing lies through the gate's slot.", "gate, game-over block")
def _(L):
    L.cannon(-1.40)
    L.run(-0.80, GROUND + BLOCK_THICK / 2, 0, 3, GAMEOVER)
    L.gate_slot(0.90, -0.45, 0.26)
    L.basket(0.90, w=0.2)
    L.backboard(TARGET)
    L.block(-0.20, 0.30, 0, TARGET)


@level("Left cannon bank shot: fire down at the floor and skip the ball into the basket.",
       "cannon LEFT, middle block")
def _(L):
    L.cannon(LEFT_X, 0.45, LEFT)
    L.run(-0.90, -0.05, 0, 3)
    L.block(-0.45, 0.01, 0, TARGET)
    L.basket(0.95, w=0.2)
    L.column(1.64, 2)
    L.block(0.35, -0.60, 0, TARGET)


@level("Right cannon, red corridor: a game-over roof and floor leave a narrow lane.",
       "cannon RIGHT, game-over block")
def _(L):
    L.cannon(RIGHT_X, -0.30, RIGHT)
    L.run(0.85, -0.05, 180, 3, GAMEOVER)
    L.run(0.85, GROUND + BLOCK_THICK / 2, 180, 3, GAMEOVER)
    L.basket(-0.60, w=0.2)
    L.backboard(TARGET)
    L.block(0.40, -0.55, 0, TARGET)
    L.cookie(0.30, 0.45)


# ============================================================================================
# 21-30: rotate pieces, free-swinging and motor-driven; baskets in awkward places.
# ============================================================================================

@level("Swinging paddle: knock the free paddle and it tips the ball toward the basket.",
       "rotate (free)")
def _(L):
    L.cannon(-1.40)
    L.rotor(0.10, -0.30, 0, CENTER, 0)
    L.column(0.10, 2)
    L.basket(0.75, w=0.22)
    L.backboard(TARGET)
    L.block(-0.50, 0.30, 0, TARGET)


@level("Windmill: a motor turns the blade; time the shot to slip past it.", "rotate (motor)")
def _(L):
    L.cannon(-1.40)
    L.rotor(0.0, -0.35, 0, CENTER, 3.0)
    L.column(-0.25, 1)
    L.column(0.25, 1)
    L.basket(0.85, w=0.22)
    L.backboard(TARGET)
    L.block(0.0, 0.40, 0, TARGET)


@level("Ledge basket: the basket sits on a ledge high against a wall; drop the ball in from above.",
       "awkward basket")
def _(L):
    L.cannon(-1.40)
    L.column(0.48, 2)
    L.run(0.45, -0.50, 180, 1)
    L.basket(0.30, -0.46, w=0.2)
    L.block(0.30, -0.60, 30, TARGET)
    L.block(0.60, 0.55, 0, TARGET)


@level("Trapdoor: a free flap hinged at one end covers the basket; drop the ball on it.",
       "rotate (free, edge)")
def _(L):
    L.cannon(-1.40)
    L.column(0.35, 1)
    L.column(1.05, 1)
    L.rotor(0.70, -0.66, 0, EDGE, 0)
    L.basket(0.70, w=0.29)
    L.block(-0.30, 0.20, 0, TARGET)
    L.cookie(0.70, 0.30)


@level("Breather: a slow windmill beside a wide basket; most throws go in.", "rotate (motor)")
def _(L):
    L.cannon(-1.40)
    L.rotor(-0.20, 0.10, 0, CENTER, 4.0)
    L.basket(0.55, w=0.25)
    L.funnel(LOW, TARGET)


@level("Basket under the bridge: skim under the arch to reach the hidden basket.",
       "awkward basket")
def _(L):
    L.cannon(-1.40)
    L.run(0.15, -0.50, 0, 3)
    L.basket(0.60, w=0.26)
    L.block(0.60, -0.44, 0, TARGET)
    L.column(1.64, 2)
    L.cookie(0.60, 0.20)


@level("Paddle relay: hit the free paddle high, then bank off the wall into the basket.",
       "rotate (free), bank")
def _(L):
    L.cannon(-1.40)
    L.rotor(0.35, 0.20, 20, CENTER, 0)
    L.column(1.64, 3)
    L.column(0.90, 1)
    L.basket(1.35, w=0.2)
    L.block(-0.30, 0.0, 0, TARGET)


@level("Motor flap: a flap turns over the basket mouth; shoot as it opens.",
       "rotate (motor, centre), timing")
def _(L):
    L.cannon(-1.40)
    L.rotor(0.70, -0.52, 0, CENTER, 4.0)
    L.basket(0.70, w=0.18)
    L.backboard(TARGET)
    L.block(-0.35, 0.30, 0, TARGET)
    L.column(1.64, 2)


@level("Left cannon, basket on the ceiling shelf: lob up onto the high shelf.",
       "cannon LEFT, awkward basket")
def _(L):
    L.cannon(LEFT_X, 0.0, LEFT)
    L.run(0.0, 0.05, 0, 2)
    L.basket(0.30, 0.09, w=0.2)
    L.block(0.55, 0.22, 90, TARGET)
    L.rotor(-0.70, -0.45, 90, CENTER, 0)
    L.cookie(-0.80, 0.55)


@level("Two windmills: motors turning opposite ways guard the way to the basket.",
       "rotate (motor)")
def _(L):
    L.cannon(-1.40)
    L.rotor(-0.30, 0.0, 90, CENTER, 3.5)
    L.rotor(0.35, -0.35, 90, CENTER, -3.5)
    L.basket(0.85, w=0.22)
    L.backboard(TARGET)
    L.block(0.10, 0.50, 0, TARGET)


# ============================================================================================
# 31-40: rails, cannons on the ceiling, chains of five targets and more.
# ============================================================================================

@level("Rail: a block slides across the basket mouth; shoot when it is away.", "rail")
def _(L):
    L.cannon(-1.40)
    L.rail(0.70, -0.55, 0, 350, 0.6)
    L.basket(0.70, w=0.22)
    L.backboard(TARGET)
    L.block(-0.30, 0.25, 0, TARGET)


@level("Lift: a springy block rides up and down; bounce off it into the raised basket.",
       "rail, high block")
def _(L):
    L.cannon(-1.40)
    L.rail(-0.10, -0.55, 90, 350, 0.7, HIGH)
    top = L.pedestal(0.65, 1)
    L.basket(0.65, top, w=0.30)
    L.backboard(TARGET)
    L.block(0.30, 0.45, 0, TARGET)


@level("Ceiling cannon: the cannon hangs from the top and fires down; aim for the basket below.",
       "cannon TOP")
def _(L):
    L.cannon(-0.90, TOP_Y, TOP)
    L.basket(0.60, w=0.25)
    L.backboard(TARGET)
    L.block(-0.10, -0.40, 0, TARGET)


@level("Target chain: five targets line a slide; roll the ball down all of them.",
       "target chain")
def _(L):
    L.cannon(-1.40)
    L.run(-0.55, 0.05, -18, 5, TARGET)
    L.column(1.64, 2)
    L.basket(1.15, w=0.22)
    L.cookie(-0.90, 0.55)


@level("Breather: a ceiling cannon drops the ball onto springy pads and into a wide basket.",
       "cannon TOP, high block")
def _(L):
    L.cannon(-1.10, TOP_Y, TOP)
    L.block(-0.55, -0.40, -10, HIGH)
    L.basket(0.60, w=0.25)
    L.funnel(LOW, TARGET)


@level("Diagonal rail: a game-over block slides along a slope across the lob's path.",
       "rail, game-over block")
def _(L):
    L.cannon(-1.40)
    L.rail(0.0, -0.05, 45, 500, 0.6, GAMEOVER)
    L.basket(0.85, w=0.12)
    L.backboard(TARGET)
    L.block(-0.60, 0.45, 0, TARGET)
    L.cookie(0.45, -0.45)


@level("Ceiling cannon bank: fire down at the slanted floor and skip into the corner basket.",
       "cannon TOP, bank")
def _(L):
    L.cannon(0.90, TOP_Y, TOP)
    L.run(-0.90, -0.65, -15, 2)
    L.column(-1.64, 3)
    L.basket(-1.38, w=0.14)
    L.block(0.20, 0.10, 0, TARGET)
    L.block(0.05, -0.80, 0, TARGET)


@level("Target ladder: six targets in a zigzag shaft; drop the ball through them all.",
       "target chain")
def _(L):
    L.cannon(-1.40)
    for i in range(3):
        L.block(0.53, 0.35 - 0.36 * i, -25, TARGET)
        L.block(0.97, 0.17 - 0.36 * i, 25, TARGET)
    L.column(0.33, 1, MIDDLE, -0.55)
    L.basket(0.75, w=0.30)
    L.column(1.17, 2)


@level("Two rails: two sliding blocks cross the path at different speeds.", "rail")
def _(L):
    L.cannon(-1.40)
    L.rail(-0.20, 0.10, 90, 350, 0.5)
    L.rail(0.45, -0.30, 90, 350, 0.8)
    L.basket(1.05, w=0.15)
    L.backboard(TARGET)
    L.block(0.15, 0.60, 0, TARGET)


@level("Ceiling cannon, target rain: a chain of five targets leads down to the basket.",
       "cannon TOP, target chain")
def _(L):
    L.cannon(-1.20, TOP_Y, TOP)
    L.run(-0.85, 0.10, -28, 5, TARGET)
    L.basket(0.60, w=0.2)
    L.column(0.80, 1)
    L.cookie(0.95, 0.40)


# ============================================================================================
# 41-55: combinations, narrower windows, longer routes.
# ============================================================================================

@level("Red floor and wall bank: skip off the right wall over the game-over floor.",
       "game-over block, bank")
def _(L):
    L.cannon(-1.40)
    L.run(0.20, GROUND + BLOCK_THICK / 2, 0, 4, GAMEOVER)
    L.column(1.64, 4)
    L.basket(-0.05, w=0.28)
    L.block(1.30, 0.55, 0, TARGET)
    L.block(0.60, 0.10, 0, TARGET)


@level("Windmill over red: a motor blade spins above a game-over floor; pass between its arms.",
       "rotate (motor), game-over block")
def _(L):
    L.cannon(-1.40)
    L.rotor(0.05, -0.20, 90, CENTER, 3.0)
    L.run(-0.40, GROUND + BLOCK_THICK / 2, 0, 3, GAMEOVER)
    L.basket(0.90, w=0.18)
    L.backboard(TARGET)
    L.block(0.05, 0.45, 0, TARGET)
    L.cookie(-0.60, 0.50)


@level("Left cannon, rail gate: a sliding block opens and shuts the window in the wall.",
       "cannon LEFT, rail")
def _(L):
    L.cannon(LEFT_X, -0.20, LEFT)
    L.column(0.20, 1)
    L.column(0.20, 2, MIDDLE, 0.0)
    L.rail(0.20, -0.35, 90, 350, 0.7, MIDDLE, 90)
    L.basket(0.90, w=0.18)
    L.backboard(TARGET)
    L.block(-0.50, 0.50, 0, TARGET)


@level("Breather: a long target slide from the top of the field into a wide basket.",
       "target chain")
def _(L):
    L.cannon(-1.40)
    L.run(-0.70, 0.30, -22, 5, TARGET)
    L.basket(0.95, w=0.18)
    L.column(1.12, 2)


@level("Right cannon over the pendulum: a free paddle hangs in front of the basket.",
       "cannon RIGHT, rotate (free)")
def _(L):
    L.cannon(RIGHT_X, -0.40, RIGHT)
    L.rotor(-0.40, -0.55, 90, EDGE, 0)
    L.run(-0.10, -0.25, 180, 2)
    L.basket(-0.85, w=0.22)
    L.backboard(TARGET)
    L.block(0.40, 0.35, 0, TARGET)


@level("Gate and springs: through the gate's slot, off the springy pad, into the basket.",
       "gate, high block")
def _(L):
    L.cannon(-1.40)
    L.gate_slot(0.0, -0.10, 0.32)
    L.block(0.45, GROUND + BLOCK_THICK / 2, 0, HIGH)
    L.basket(1.05, w=0.18)
    L.backboard(TARGET)
    L.block(0.35, 0.45, 0, TARGET)


@level("Ceiling cannon, patrol: a game-over block slides to and fro over the basket's approach.",
       "cannon TOP, rail, game-over block, timing")
def _(L):
    L.cannon(-1.00, TOP_Y, TOP)
    L.rail(0.55, -0.40, 0, 500, 0.5, GAMEOVER)
    L.basket(0.95, w=0.18)
    L.backboard(TARGET)
    L.block(-0.30, 0.05, 0, TARGET)
    L.block(0.45, 0.35, 0, TARGET)


@level("Zigzag: bank off two tilted walls in turn to reach the basket under the roof.",
       "middle block, bank, long route")
def _(L):
    L.cannon(-1.40)
    L.run(0.20, 0.35, 60, 2)
    L.run(-0.35, -0.35, 120, 1)
    L.run(0.35, -0.50, 0, 3)
    L.basket(0.80, w=0.38)
    L.block(-0.05, 0.65, 0, TARGET)
    L.column(1.64, 2)
    L.cookie(-0.80, -0.40)


@level("Seven colours: a staircase of seven targets paints the whole rainbow.",
       "target chain")
def _(L):
    L.cannon(-1.40)
    end = L.run(-0.90, 0.40, -15, 4, TARGET)
    L.column(end[0] + 0.30, 2, MIDDLE, end[1] - 0.45)
    L.run(end[0] + 0.25, end[1] - 0.30, 195, 3, TARGET)
    L.basket(-0.35, w=0.24)


@level("Red window: a game-over frame with one clean opening in front of the basket.",
       "game-over block, narrow window")
def _(L):
    L.cannon(-1.40)
    L.column(0.40, 1, GAMEOVER)
    L.column(0.40, 2, GAMEOVER, -0.40)
    L.basket(1.00, w=0.2)
    L.backboard(TARGET)
    L.block(-0.20, 0.40, 0, TARGET)


@level("Motor flap and rail: two moving pieces share the basket mouth.",
       "rotate (motor), rail")
def _(L):
    L.cannon(-1.40)
    L.rotor(0.30, -0.10, 0, CENTER, 2.5)
    L.rail(0.90, -0.60, 0, 350, 0.6)
    L.basket(0.90, w=0.13)
    L.flanks()
    L.block(-0.40, 0.40, 0, TARGET)
    L.cookie(0.30, 0.45)


@level("Left cannon, long route: bank off the ceiling and the far wall into the low corner.",
       "cannon LEFT, bank, long route")
def _(L):
    L.cannon(LEFT_X, -0.50, LEFT)
    L.run(-0.60, 0.70, 0, 5)
    L.column(1.64, 4)
    L.column(0.70, 1)
    L.basket(1.35, w=0.14)
    L.block(0.20, 0.20, 0, TARGET)


@level("Spring bank: a springy pad and a springy wall; one exact bounce finds the basket.",
       "high block, bank, narrow window")
def _(L):
    L.cannon(-1.40)
    L.block(-0.50, -0.70, 20, HIGH)
    L.block(0.40, -0.20, -20, HIGH)
    L.column(1.64, 4, HIGH)
    L.basket(1.05, w=0.12)
    L.flanks()
    L.block(1.05, 0.35, 0, TARGET)
    L.cookie(0.10, 0.60)


@level("Right cannon, windmill and red floor: time the blade, skip the hazard.",
       "cannon RIGHT, rotate (motor), game-over block")
def _(L):
    L.cannon(RIGHT_X, -0.10, RIGHT)
    L.rotor(0.40, -0.30, 90, CENTER, 3.0)
    L.run(0.40, GROUND + BLOCK_THICK / 2, 180, 3, GAMEOVER)
    L.basket(-0.70, w=0.15)
    L.flanks()
    L.backboard(GAMEOVER)
    L.block(0.0, 0.40, 0, TARGET)


@level("Ceiling cannon maze: drop through a gap between red shelves into the basket.",
       "cannon TOP, game-over block, narrow window")
def _(L):
    L.cannon(0.0, TOP_Y, TOP)
    L.run(-1.2, 0.0, 0, 3, GAMEOVER)
    L.run(0.55, 0.0, 0, 3, GAMEOVER)
    L.run(-0.6, -0.45, 0, 3)
    L.basket(0.95, w=0.18)
    L.backboard(TARGET)
    L.block(0.45, -0.45, 0, TARGET)


# ============================================================================================
# 56-59 and the narrow ten before them (50-59): showpieces with windows under 1.5 degrees.
# ============================================================================================

@level("Keyhole: a tiny gap in a red wall, then a target slide into the basket.",
       "game-over block, target chain, narrow window")
def _(L):
    L.cannon(-1.40)
    L.column(-0.20, 2, GAMEOVER, -0.25)
    L.column(-0.20, 1, GAMEOVER)
    L.run(0.0, -0.45, -15, 3, TARGET)
    L.basket(1.05, w=0.145)
    L.backboard(MIDDLE)
    L.column(1.64, 2)


@level("Clockwork: two motor blades sweep the floor; only a clean drop into the basket counts.",
       "rotate (motor), showpiece")
def _(L):
    L.cannon(-1.40)
    for x in (-0.30, 0.45):
        L.rotor(x, -0.60, 90, CENTER, 3.0)
    L.basket(1.10, w=0.11)
    L.flanks()
    L.backboard(GAMEOVER)
    L.backboard(TARGET)
    L.block(0.15, 0.45, 0, TARGET)
    L.cookie(-0.15, 0.55)


@level("Pinball: springy bumpers and a chain of targets on the way to a narrow basket.",
       "high block, target chain, showpiece")
def _(L):
    L.cannon(-1.40)
    L.block(-0.40, 0.45, -30, HIGH)
    L.block(0.30, 0.55, 30, HIGH)
    L.run(-0.20, -0.10, -20, 4, TARGET)
    L.column(1.64, 4, HIGH)
    L.basket(1.30, w=0.11)
    L.flanks()
    L.block(1.30, 0.10, 0, GAMEOVER)


@level("Grand finale: from the left wall over a windmill and a red floor into a basket on a high ledge.",
       "cannon LEFT, rotate (motor), game-over block, showpiece")
def _(L):
    L.cannon(LEFT_X, 0.35, LEFT)
    L.run(-0.50, GROUND + BLOCK_THICK / 2, 0, 5, GAMEOVER)
    L.rotor(-0.10, 0.20, 0, CENTER, 3.0)
    L.column(1.45, 3)
    L.run(1.42, -0.34, 180, 1)
    L.basket(1.27, -0.30, w=0.11)
    L.block(1.45, -0.03, 0, GAMEOVER)
    L.block(1.00, -0.40, 90, GAMEOVER)
    L.block(0.30, 0.60, 0, TARGET)
    L.block(0.90, -0.15, 0, TARGET)
    L.cookie(0.70, 0.55)


LEVEL_COUNT = 60


# --- the layout file's text form, exactly as the game writes it -------------------------------
# Compact JSON, members in field order, floats as the shortest text that reads back as the same
# 32-bit float, chosen as C++ std::to_chars chooses it (fixed unless scientific is shorter). The
# level editor then saves an unchanged level back byte for byte.

def f32(v):
    return struct.unpack("f", struct.pack("f", v))[0]


def float_text(v):
    f = f32(v)
    if f == 0:
        return "-0.0" if math.copysign(1.0, f) < 0 else "0"
    for p in range(1, 10):
        sci = "%.*e" % (p - 1, f)
        if f32(float(sci)) == f:
            break
    mant, exp = sci.split("e")
    exp = int(exp)
    sign = "-" if mant.startswith("-") else ""
    digits = mant.lstrip("-").replace(".", "")
    if exp >= len(digits) - 1:
        fixed = digits + "0" * (exp - (len(digits) - 1))
    elif exp >= 0:
        fixed = digits[:exp + 1] + "." + digits[exp + 1:]
    else:
        fixed = "0." + "0" * (-exp - 1) + digits
    scientific = digits[0] + ("." + digits[1:] if len(digits) > 1 else "") + "e" + ("+" if exp >= 0 else "-") + "%02d" % abs(exp)
    return sign + (fixed if len(fixed) <= len(scientific) else scientific)


def to_text(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    if isinstance(v, float):
        return float_text(v)
    if isinstance(v, list):
        return "[" + ",".join(to_text(e) for e in v) + "]"
    if isinstance(v, dict):
        return "{" + ",".join(json.dumps(k) + ":" + to_text(e) for k, e in v.items()) + "}"
    return json.dumps(v)


def write_atomic(name, text):
    """Writes OUT/name through a temporary file and a rename, so an interrupted run never
    leaves a cut level file for the game to load."""
    path = os.path.join(OUT, name)
    tmp = f"{path}.tmp{os.getpid()}"
    try:
        with open(tmp, "w") as f:
            f.write(text)
            f.flush()
            os.fsync(f.fileno())
        os.replace(tmp, path)
    finally:
        if os.path.exists(tmp):
            os.remove(tmp)


def main():
    if len(LEVELS) != LEVEL_COUNT and "--partial" not in sys.argv:
        sys.exit(f"levels.py: {len(LEVELS)} levels described, {LEVEL_COUNT} expected")
    records = [lv.record(i + 1) for i, lv in enumerate(LEVELS)]
    write_atomic("MapTable.json", to_text({"keys": [r["Stage"] for r in records], "values": records}))
    rows = [json.dumps({"Map_id": i, "Stage": i + 1, "ClearPoint": 100 + 50 * i, "ClearBonus": 10 + 10 * i},
                       separators=(",", ":")) for i in range(len(records))]
    write_atomic("LevelInfo.json", '{"data":[\n' + ",\n".join(rows) + "\n]}\n")
    write_atomic("LevelDesign.tsv", "level\tidea\tmechanics\n" +
                 "".join(f"{i}\t{lv.idea}\t{lv.mechanics}\n" for i, lv in enumerate(LEVELS)))
    print(f"levels.py: wrote {len(records)} levels")


if __name__ == "__main__":
    main()
