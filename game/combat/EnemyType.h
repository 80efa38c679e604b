/*
 * Ranks enemies; CharacterStats gives Boss its own fixed scale.
 */
#pragma once

enum class EnemyType { None = 0, Default = 1, Boss = 2 };
