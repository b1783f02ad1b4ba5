"""World 1, levels 0-11: aiming and the preview, wide baskets, one or two targets, the first bounces.

The level list of this world, in play order; tools/levelcheck/levels.py writes the level files.
See helpers.py for the pieces a level is made of."""
from .helpers import *  # noqa: F401,F403  the pieces, kinds and sides levels are made of

LEVELS = []
level = collector(LEVELS)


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
    L.basket(0.15, w=0.3)
    L.backboard(TARGET)
    L.funnel(LOW, LOW)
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
    L.basket(0.50, w=0.3)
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
    L.run(-0.20, -0.30, -5, 3, LOW)
    L.column(0.72, 1)
    L.basket(1.00, w=0.26)
    L.block(0.05, -0.62, 0, TARGET)
    L.cookie(-0.35, 0.45)


@level("Breather: two springy pads bounce the ball like a skipping stone into a wide basket.",
       "high block")
def _(L):
    L.cannon(-1.45)
    L.block(-0.55, GROUND + BLOCK_THICK / 2, 0, HIGH)
    L.block(0.35, GROUND + BLOCK_THICK / 2, 0, HIGH)
    L.basket(1.15, w=0.36)
    L.backboard(TARGET, 2)
    L.funnel(LOW, None)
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
