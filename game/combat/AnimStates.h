/*
 * Numbers the animation states from Idle, 0, to Falling, 5.
 */
#pragma once

enum class AnimStates { Idle = 0, Run = 1, Victory = 2, Lose = 3, Attack = 4, Falling = 5 };
