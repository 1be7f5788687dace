#pragma once
// Camera table of the recording process: 512 slots of camera ids; a camera's hash key is
// the first slot holding its id. Keys of the live stream FIFOs are derived from it. Only
// the recording process fills the table; the desktop client cannot attach it.

#include <cstdint>

class ShmStreamFifo;

enum HASH_TABLE_TYPE : int
{
    HASH_TABLE_TYPE_CAMERA = 1,
};

class ShmHashTable
{
public:
    static constexpr int kSlots = 512;

    int GetKeyById(int id) const;
    int Init(int, HASH_TABLE_TYPE);
    int Insert(int id);
    int Delete(int id);

    int32_t ids[kSlots];
};

int VTRYShmCamHashIPCKey();
int LocalDispShmDbgLogIPCKey();
int GetHashKey(int camId, HASH_TABLE_TYPE type);
// Keys of a camera's live video and audio FIFOs from its hash key; -1 for a negative key.
int LiveIPCKeyFromHash(int hashKey, int stream);
int LiveAdoIPCKeyFromHash(int hashKey, int stream);
int LiveIPCKey(int camId, int stream);
int LiveAdoIPCKey(int camId, int stream);
ShmHashTable *VTRYShmCamHashTableAt();
void *LocalDispShmDbgLogCfgAt();
ShmStreamFifo *LiveStreamFifoAt(int camId, int stream);
ShmStreamFifo *LiveAdoStreamFifoAt(int camId, int stream);
