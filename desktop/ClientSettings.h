#pragma once
// The client's own local settings (organisation "Borvath", application "Vantory Client").
// Only the members the program entry reads exist so far.

class ClientSettings
{
public:
    // Resets every value to its default, then loads the stored settings.
    ClientSettings();

    // Display zoom stored under "DisplayZoom"; 0 stands for the system default.
    float GetDisplayZoom() const { return m_displayZoom; }

private:
    void LoadClientSettingsFromSys();

    float m_displayZoom = 0.0f;
};
