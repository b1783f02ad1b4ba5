"""World 4, levels 36-47: rails, ceiling cannons, target chains, the first combinations.

The level list of this world, in play order; tools/levelcheck/levels.py writes the level files.
See helpers.py for the pieces a level is made of."""
from .helpers import *  # noqa: F401,F403  the pieces, kinds and sides levels are made of

LEVELS = []
level = collector(LEVELS)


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
    L.basket(0.75, w=0.32)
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
    L.basket(-0.05, w=0.32)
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
    L.run(-0.10, -0.25, 180, 1)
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
