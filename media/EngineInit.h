#pragma once
// Start-up of the media engine, called once by the program entry.

// Sets up FFmpeg (codec table, journal routing of its messages).
void UTIL_Init();
