"""World 6, levels 60-71: the climax; new combinations of everything, routes, chains and timing.

The level list of this world, in play order; tools/levelcheck/levels.py writes the level files.
See helpers.py for the pieces a level is made of."""
from .helpers import *  # noqa: F401,F403  the pieces, kinds and sides levels are made of

LEVELS = []
level = collector(LEVELS)


@level("Under the roof: the basket hides behind a wall under a springy roof; lob over the wall or bank down off the roof.",
       "high block, bank, lob")
def _(L):
    L.cannon(-1.40)
    L.column(0.20, 2)
    L.block(0.20, -0.37, 0)
    L.run(0.35, 0.12, 0, 4, HIGH)
    L.column(1.64, 4)
    L.basket(0.85, w=0.18)
    L.backboard(TARGET)
    L.block(-0.55, 0.20, 20, TARGET)
    L.block(-0.27, 0.20, -20, TARGET)
    L.run(-1.05, GROUND + BLOCK_THICK / 2, 0, 2, LOW)
    L.cookie(0.95, 0.05)


@level("Gate ladder: from the left wall, drop through the gate row's slot or skim under it onto the tilted shelf that rolls into the basket.",
       "cannon LEFT, gate, route")
def _(L):
    L.cannon(LEFT_X, -0.30, LEFT)
    L.gate_slot(0.30, 0.05, 0.30)
    L.run(0.05, -0.35, -12, 3, LOW)
    L.column(0.02, 2)
    L.basket(1.20, w=0.22)
    L.backboard(TARGET)
    L.column(1.64, 4)
    L.block(1.48, 0.17, 0)
    L.block(-0.60, 0.45, 0, TARGET)
    L.cookie(0.30, 0.40)


@level("Ferry: the basket hides under a low roof; time the soft raft gliding over the red floor, skim off it and down the ramp into the basket.",
       "rail, low block, game-over block, timing")
def _(L):
    L.cannon(-1.40)
    L.run(-0.55, GROUND + BLOCK_THICK / 2, 0, 4, GAMEOVER)
    L.rail(0.05, -0.50, 0, 350, 0.8, LOW)
    L.block(0.76, -0.66, -20, LOW)
    L.run(0.62, -0.42, 0, 3)
    L.column(1.50, 2)
    L.basket(1.08, w=0.22)
    L.block(1.10, -0.36, 0, TARGET)
    L.cookie(0.05, -0.05)


@level("Ceiling cannon, flap and slide: glance off the target slide's end into the basket, or drop onto the free flap and ride the whole chain (the skill shot).",
       "cannon TOP, rotate (free, edge), target chain")
def _(L):
    L.cannon(-0.55, TOP_Y, TOP)
    L.rotor(-0.55, 0.0, -10, EDGE, 0)
    L.column(-1.00, 3)
    L.block(-1.00, -0.07, 0)
    L.run(-0.30, -0.25, -20, 3, TARGET)
    L.column(-0.32, 2)
    L.basket(0.85, w=0.22)
    L.column(1.06, 1)
    L.cookie(0.20, 0.40)


@level("Breather, waterfall: from the right wall, a long target slide pours into a wide basket.",
       "cannon RIGHT, target chain")
def _(L):
    L.cannon(RIGHT_X, -0.20, RIGHT)
    L.run(0.80, 0.20, 200, 5, TARGET)
    L.column(0.72, 4)
    L.column(-0.52, 2)
    L.basket(-1.00, w=0.26)
    L.column(-1.22, 2)
    L.cookie(0.0, 0.55)
    L.cookie(-0.80, 0.30)


@level("Revolving door: a motor blade turns in the slot of a gate row over the basket; drop through as it stands upright.",
       "gate, rotate (motor), timing")
def _(L):
    L.cannon(-1.40)
    L.gate_slot(0.75, -0.40, 0.58)
    L.rotor(0.75, -0.40, 0, CENTER, 4.0)
    L.column(0.22, 2)
    L.column(1.28, 2)
    L.basket(0.75, w=0.18)
    L.block(-0.20, 0.45, 0, TARGET)
    L.block(0.75, 0.20, 0, TARGET)


@level("Springboard: a wooden shelf hides the cave's basket from the ceiling cannon; fire down at a springy board, straight or off the shelf's target, and let it throw the ball in.",
       "cannon TOP, high block, low block, bank, target")
def _(L):
    L.cannon(-0.45, TOP_Y, TOP)
    L.block(-0.40, -0.88, -25, HIGH)
    L.block(-1.10, -0.88, -25, HIGH)
    L.run(0.10, 0.0, 0, 5, LOW)
    L.column(1.64, 4)
    L.column(0.55, 1, HIGH)
    L.basket(1.05, w=0.22)
    L.backboard(TARGET)
    L.column(-1.64, 3, HIGH)
    L.block(0.40, 0.06, 0, TARGET)


@level("Swing door: the wall stops every lob; push through the hanging door in its window and drop in off the springy backboard.",
       "rotate (free, edge), high block, route")
def _(L):
    L.cannon(-1.40)
    L.column(0.0, 3, MIDDLE, -0.16)
    L.block(0.0, -0.19, 0)
    L.rotor(0.0, -0.37, -90, EDGE, 0)
    L.column(0.0, 1, MIDDLE)
    L.block(0.0, -0.67, 0)
    L.basket(0.75, w=0.24)
    L.backboard(HIGH)
    L.column(1.64, 3)
    L.block(-0.60, 0.30, 0, TARGET)


@level("Breather, cookie lagoon: three cookies on three routes over a wide basket; take the ones you dare.",
       "cookies, bank")
def _(L):
    L.cannon(-1.40)
    L.basket(0.60, w=0.28)
    L.funnel(LOW, TARGET)
    L.column(1.64, 4, HIGH)
    L.column(1.05, 1, HIGH)
    L.block(1.05, -0.67, 0, HIGH)
    for x in (-0.55, -0.05):
        L.column(x, 1, LOW)
    L.run(-0.60, -0.67, 0, 2, LOW)
    L.block(-0.30, -0.61, 0, TARGET)
    L.cookie(-0.30, -0.85)
    L.cookie(0.20, 0.30)
    L.cookie(1.30, 0.10)


@level("Two doors: from the left wall, through two windows that sliding blocks open and shut; wait for both.",
       "cannon LEFT, rail, timing")
def _(L):
    L.cannon(LEFT_X, -0.30, LEFT)
    for x in (-0.30, 0.50):
        L.column(x, 1)
        L.column(x, 2, MIDDLE, 0.05)
        L.rail(x, -0.30, 90, 350, 0.7, MIDDLE, 90)
        L.block(x, 0.68, 0)
    L.basket(1.20, w=0.22)
    L.backboard(TARGET)
    L.block(0.10, 0.55, 0, TARGET)
    L.cookie(0.10, -0.75)


@level("Red run: from the right wall, one long low lob over the red floor and its posts and under the gate row into the corner basket.",
       "cannon RIGHT, gate, game-over block, lob")
def _(L):
    L.cannon(RIGHT_X, -0.40, RIGHT)
    L.column(-1.64, 4, HIGH)
    L.run(-0.60, GROUND + BLOCK_THICK / 2, 0, 5, GAMEOVER)
    L.gate_slot(-1.00, 0.0, 0.30)
    L.basket(-1.30, w=0.22)
    for x in (-0.05, 0.55):
        L.column(x, 1, GAMEOVER, GROUND + BLOCK_THICK)
    L.block(0.20, 0.40, 0, TARGET)
    L.block(-1.00, 0.35, 0, TARGET)
    L.cookie(0.95, 0.30)


@level("Grand finale: from the ceiling past the turning windmill, over the ferry and under the springy lid into the basket; time the blade.",
       "cannon TOP, target chain, rotate (motor), rail, timing, showpiece")
def _(L):
    L.cannon(-0.60, TOP_Y, TOP)
    L.run(-0.95, 0.20, -20, 3, TARGET)
    L.column(-0.12, 3)
    L.rotor(0.20, -0.20, 0, CENTER, 3.0)
    L.rail(0.55, -0.55, 0, 350, 0.8, LOW)
    L.run(-0.05, GROUND + BLOCK_THICK / 2, 0, 4, GAMEOVER)
    L.basket(1.30, w=0.22)
    L.column(1.64, 3)
    L.run(1.05, -0.40, 0, 2, HIGH)
    L.cookie(0.20, 0.40)
