"""Step three: the flat omelette and the rolled one (back and front, same size)."""
from art import Doc
from _omelette import flat, roll_back, roll_front
from layout import SIZE

W, H = SIZE["add_roll/omelette"]
# The roll, in game units (y up): kept fillings lie at y <= 250 and show above the front lip.
ROLL_X0, ROLL_X1 = 30, 530
ROLL_TOP, ROLL_LIP, ROLL_BOTTOM = 330, 165, 92


def pictures():
    d = Doc(W, H)
    flat(d, W / 2, H / 2, W / 2 - 12, H / 2 - 14)
    yield "add_roll/Omelettes.png", d
    back = Doc(W, H)
    roll_back(back, ROLL_X0, ROLL_X1, back.gy(ROLL_TOP), back.gy(ROLL_BOTTOM))
    yield "add_roll/Omelettes_t.png", back
    front = Doc(W, H)
    roll_front(front, ROLL_X0, ROLL_X1, front.gy(ROLL_LIP), front.gy(ROLL_BOTTOM))
    yield "add_roll/Omelettes_b.png", front
