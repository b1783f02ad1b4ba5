"""World 3, levels 24-35: free-swinging and motor-driven rotate pieces, baskets in awkward places.

The level list of this world, in play order; tools/levelcheck/levels.py writes the level files.
See helpers.py for the pieces a level is made of."""
from .helpers import *  # noqa: F401,F403  the pieces, kinds and sides levels are made of

LEVELS = []
level = collector(LEVELS)


@level("Trapdoor: a free flap hinged at one end covers the basket; drop the ball on it.",
       "rotate (free, edge)")
def _(L):
    L.cannon(-1.40)
    L.column(0.35, 1)
    L.column(1.05, 1)
    L.rotor(0.62, -0.66, 0, EDGE, 0)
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
    L.block(-1.15, -0.75, -42, HIGH)  # a shot straight down springs off it to the basket too
    L.basket(0.60, w=0.25)
    L.funnel(LOW, TARGET)
