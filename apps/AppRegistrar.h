#pragma once
// Installs the real window factories of the apps built in this layer in place of their placeholder
// windows (BorvAppFactory::RegisterFactory). Called once by the shell before the first sign-in.
// GUI thread only.

class AppRegistrar
{
public:
    static void RegisterAll();
};
