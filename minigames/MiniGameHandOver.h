#pragma once
// How a small mini-game over the scene shares the HUD and the pointer: the HUD keeps its task
// list while the game runs and gets its other modes back, with the normal pointer, at its end.

// The task list stays; the HUD's other modes wait until the game is done.
void HoldHudOnTaskList();
// The game has ended: the normal pointer, the HUD's modes and its task list.
void HandHudBack();
// The pointer's cursor (ids as the cursor manager's), when there is a cursor manager.
void SetMiniGameCursor(int id);
