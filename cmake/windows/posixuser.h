#pragma once

// Windows has no POSIX user ids. The program's start asks whether it runs as root (the embedded
// browser's sandbox refuses that); on Windows there is no such browser and no root, so the answer
// is always "not root".
inline unsigned geteuid()
{
    return 1;
}
