#pragma once
// Stand-in support: the process-wide instance of a service not built yet, with the usual
// CreateInstance (nothing when it exists), GetInstance (null before creation) and FreeInstance
// (deletes it and clears the pointer). Goes away with the last stand-in. GUI thread only.

template <class T>
class StandInSingleton
{
public:
    static void CreateInstance()
    {
        if (!s_instance) {
            s_instance = new T();
        }
    }
    static T *GetInstance() { return s_instance; }
    static void FreeInstance()
    {
        delete s_instance;
        s_instance = nullptr;
    }

protected:
    StandInSingleton() = default;
    virtual ~StandInSingleton() = default;

private:
    inline static T *s_instance = nullptr;
};
