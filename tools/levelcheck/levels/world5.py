"""World 5, levels 48-59: combinations and longer routes; finales, each a showpiece.

The level list of this world, in play order; tools/levelcheck/levels.py writes the level files.
See helpers.py for the pieces a level is made of."""
from .helpers import *  # noqa: F401,F403  the pieces, kinds and sides levels are made of

LEVELS = []
level = collector(LEVELS)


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


@level("Breather, seven colours: a staircase of seven targets paints the whole rainbow; a post stops the roll by the basket.",
       "target chain")
def _(L):
    L.cannon(-1.40)
    end = L.run(-0.90, 0.40, -15, 4, TARGET)
    L.column(end[0] + 0.30, 2, MIDDLE, end[1] - 0.45)
    L.run(end[0] + 0.25, end[1] - 0.30, 195, 3, TARGET)
    L.basket(-0.35, w=0.24)
    L.block(-0.35 - 0.24 / 2 - 0.05, -0.6, 90)


@level("Red window: a game-over frame with one clean opening in front of the basket.",
       "game-over block")
def _(L):
    L.cannon(-1.40)
    L.column(0.40, 1, GAMEOVER)
    L.column(0.40, 2, GAMEOVER, -0.40)
    L.basket(0.85, w=0.2)
    L.backboard(TARGET)
    L.block(-0.20, 0.40, 0, TARGET)


@level("Motor flap and rail: two moving pieces share the basket mouth.",
       "rotate (motor), rail")
def _(L):
    L.cannon(-1.40)
    L.rotor(0.30, -0.10, 0, CENTER, 2.5)
    L.rail(0.90, -0.60, 0, 350, 0.6)
    L.basket(0.90, w=0.2)
    L.flanks()
    L.block(-0.40, 0.40, 0, TARGET)
    L.cookie(0.30, 0.45)


@level("Left cannon, long route: bank off the ceiling and the far wall into the low corner.",
       "cannon LEFT, bank, long route")
def _(L):
    L.cannon(LEFT_X, -0.50, LEFT)
    L.run(-0.60, 0.70, 0, 5)
    L.column(1.64, 4)
    L.column(0.60, 2)
    L.basket(1.42, w=0.22)
    L.block(0.20, 0.20, 0, TARGET)


@level("Spring bank: a springy pad and a springy wall; off the pad or off the wall into the basket.",
       "high block, bank")
def _(L):
    L.cannon(-1.40)
    L.block(-0.50, -0.70, 20, HIGH)
    L.block(0.40, -0.20, -20, HIGH)
    L.column(1.64, 4, HIGH)
    L.basket(1.05, w=0.2)
    L.flanks()
    L.block(1.05, 0.35, 0, TARGET)
    L.cookie(0.10, 0.60)


@level("Right cannon, windmill and red floor: time the flat shot past the blade, or lob over it.",
       "cannon RIGHT, rotate (motor), game-over block")
def _(L):
    L.cannon(RIGHT_X, -0.10, RIGHT)
    L.rotor(0.10, 0.0, 90, CENTER, 3.0)
    L.run(0.40, GROUND + BLOCK_THICK / 2, 180, 3, GAMEOVER)
    L.basket(-0.70, w=0.24)
    L.flanks()
    L.backboard(TARGET)
    L.block(0.0, 0.40, 0, TARGET)


@level("Ceiling cannon maze: drop through a gap between red shelves into the basket.",
       "cannon TOP, game-over block")
def _(L):
    L.cannon(0.0, TOP_Y, TOP)
    L.run(-1.2, 0.0, 0, 3, GAMEOVER)
    L.run(0.55, 0.0, 0, 3, GAMEOVER)
    L.run(-0.6, -0.45, 0, 3)
    L.basket(0.80, w=0.2)
    L.backboard(TARGET)
    L.block(0.45, -0.45, 0, TARGET)


# ============================================================================================
# 56-59 and the narrow ten before them (50-59): showpieces with windows under 1.5 degrees.
# ============================================================================================

@level("Keyhole: through the gap in a red wall or over the wall, then a target slide into the basket.",
       "game-over block, target chain")
def _(L):
    L.cannon(-1.40)
    L.column(-0.20, 1, GAMEOVER, -0.30)
    L.column(-0.20, 1, GAMEOVER)
    L.run(0.0, -0.45, -20, 3, TARGET)
    L.basket(0.95, w=0.2)
    L.backboard(MIDDLE)
    L.column(1.64, 2)


@level("Clockwork: two motor blades sweep the floor; time the drop past them into the basket.",
       "rotate (motor), timing, showpiece")
def _(L):
    L.cannon(-1.40)
    for x in (-0.30, 0.45):
        L.rotor(x, -0.60, 90, CENTER, -4.0)
    L.basket(1.10, w=0.2)
    L.flanks()
    L.backboard(TARGET)
    L.block(0.15, 0.45, 0, TARGET)
    L.cookie(-0.15, 0.55)


@level("Pinball: springy bumpers and a chain of targets on the way to the basket.",
       "high block, target chain, showpiece")
def _(L):
    L.cannon(-1.40)
    L.block(-0.40, 0.45, -30, HIGH)
    L.block(0.30, 0.55, 30, HIGH)
    L.run(-0.20, -0.10, -20, 4, TARGET)
    L.column(1.64, 4, HIGH)
    L.basket(1.30, w=0.2)
    L.flanks()
    L.block(1.30, 0.10, 0, GAMEOVER)


@level("Grand finale: from the left wall over a red floor, past a windmill, into a basket on a high ledge; time the blade.",
       "cannon LEFT, rotate (motor), game-over block, timing, showpiece")
def _(L):
    L.cannon(LEFT_X, 0.35, LEFT)
    L.run(-0.50, GROUND + BLOCK_THICK / 2, 0, 5, GAMEOVER)
    L.rotor(0.70, 0.20, 0, CENTER, 3.0)
    L.column(1.45, 3)
    L.run(1.42, -0.34, 180, 1)
    L.basket(1.25, -0.30, w=0.18)
    L.block(1.45, -0.03, 0, GAMEOVER)
    L.block(1.00, -0.40, 90, GAMEOVER)
    L.block(0.30, 0.60, 0, TARGET)
    L.block(0.90, -0.15, 0, TARGET)
    L.cookie(0.70, 0.55)
