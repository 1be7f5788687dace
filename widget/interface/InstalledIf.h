#pragma once
// The installation slot behind an interface's GetInstance()/Install() pair: the installed
// implementation when there is one, else one process-wide stand-in made on first use.
//
//   WindowMgrIf *WindowMgrIf::GetInstance() { return InstalledIf<WindowMgrIf, WindowMgrStandIn>::Get(); }
//   void WindowMgrIf::Install(WindowMgrIf *m) { InstalledIf<WindowMgrIf, WindowMgrStandIn>::Set(m); }
//
// GUI thread only, like the interfaces that use it.

template <typename If, typename StandIn>
class InstalledIf
{
public:
    static If *Get()
    {
        static StandIn standIn;
        If *installed = Slot();
        return installed ? installed : &standIn;
    }
    static void Set(If *installed) { Slot() = installed; }

private:
    static If *&Slot()
    {
        static If *installed = nullptr;
        return installed;
    }
};
