"""World 2, levels 12-23: high, middle and low blocks, game-over blocks, gates, the first side cannons.

The level list of this world, in play order; tools/levelcheck/levels.py writes the level files.
See helpers.py for the pieces a level is made of."""
from .helpers import *  # noqa: F401,F403  the pieces, kinds and sides levels are made of

LEVELS = []
level = collector(LEVELS)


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
    L.gate_slot(0.95, -0.40, 0.36)
    L.basket(0.95, w=0.26)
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
    L.gate_slot(0.90, -0.60, 0.32)
    L.basket(0.90, w=0.24)
    L.backboard(TARGET)
    L.block(-0.20, 0.30, 0, TARGET)


@level("Left cannon bank shot: fire down at the floor and skip the ball into the basket.",
       "cannon LEFT, middle block")
def _(L):
    L.cannon(LEFT_X, 0.45, LEFT)
    L.run(-0.90, -0.05, 0, 3)
    L.block(-0.45, 0.01, 0, TARGET)
    L.basket(0.95, w=0.24)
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
