#pragma once

// The state of the three lock keys, where the platform reports it (on X11); elsewhere unknown
// and shown as off.
struct LockKeyState
{
    bool known = false;
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

LockKeyState QueryLockKeys();
