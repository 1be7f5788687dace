#pragma once
// The runs of edit commands that the camera editors queue together: one function a field or a
// group of fields, appending its Clear, Load, Select, Enable and Show commands (as far as the
// field has them) to the editor's queue in the order they must run. The full and the quick
// editor build their batches from these, so that a field is filled the same way wherever it is
// filled. A function only queues: the caller clears the queue before and runs it after
// (ClearCommands, ExecuteAll). source is a CAMERA_EDIT_COMMAND_DATA_SOURCE. GUI thread only.

class AbstractCameraEdit;

class CamEditCmdGroups
{
public:
    CamEditCmdGroups() = delete;

    // ---- Device page ----
    // The rows the chosen brand and source type use, and the test button's label.
    static void DeviceRows(AbstractCameraEdit &editor);
    // Address and port: enabled and shown.
    static void AddressRows(AbstractCameraEdit &editor);
    // The port: the model's default selected, enabled and shown.
    static void Port(AbstractCameraEdit &editor);
    static void VendorAndModel(AbstractCameraEdit &editor, int source);
    static void ModelList(AbstractCameraEdit &editor, int source);
    // Account and cloud client rows shown, the client identity emptied.
    static void AccountRows(AbstractCameraEdit &editor);
    // The account the model suggests: emptied, and chosen for a camera that is neither ONVIF
    // nor a stream or file.
    static void SuggestedAccount(AbstractCameraEdit &editor, int source);
    static void Firmware(AbstractCameraEdit &editor);
    static void VideoMode(AbstractCameraEdit &editor);
    // Video mode, TV standard, mount type and channel, each loaded, chosen and shown.
    static void VideoModeToChannel(AbstractCameraEdit &editor);
    // Source type, stream path with its protocol and file path.
    static void SourceFields(AbstractCameraEdit &editor, int source);

    // ---- Video page ----
    static void VideoFormat(AbstractCameraEdit &editor);
    // The model's audio formats, the one of source chosen.
    static void Audio(AbstractCameraEdit &editor, int source);
    // The audio formats the rule engine allows, its choice chosen.
    static void RuleEngineAudio(AbstractCameraEdit &editor);
    static void FieldOfView(AbstractCameraEdit &editor, int source);
    static void StreamSetup(AbstractCameraEdit &editor, int source);
    // The stream profiles loaded and chosen (neither shown nor enabled).
    static void StreamProfiles(AbstractCameraEdit &editor, int source);

    // ---- Advanced device page ----
    static void PairedSpeaker(AbstractCameraEdit &editor);
    // The RTSP transport settings and the codec optimization group.
    static void RtspAndCodec(AbstractCameraEdit &editor, int source);
    static void PtzOption(AbstractCameraEdit &editor, int source);

    // ---- Recording pages ----
    // Pre- and post-recording times, archive, folder and prefix switches.
    static void RecordTimes(AbstractCameraEdit &editor, int source);
    // The schedule's recording profile and the advanced continuous recording.
    static void RecordProfile(AbstractCameraEdit &editor);
    // The schedule's detection and digital input menus.
    static void ScheduleMenus(AbstractCameraEdit &editor, int source);

    // ---- Edge recording pages ----
    static void EdgeStorage(AbstractCameraEdit &editor, int source);
    static void EdgeRetrieve(AbstractCameraEdit &editor, int source);

    // ---- Live view pages ----
    static void LiveviewSource(AbstractCameraEdit &editor);
    // The live view and mobile profiles and the dynamic stream settings.
    static void LiveviewProfiles(AbstractCameraEdit &editor);
    // Multicast and buffering.
    static void MulticastAndBuffer(AbstractCameraEdit &editor, int source);

    // ---- Intercom and Optimization pages ----
    static void Intercom(AbstractCameraEdit &editor);
    static void TimeSync(AbstractCameraEdit &editor, int source);
    static void ExposureMode(AbstractCameraEdit &editor);
    static void Osd(AbstractCameraEdit &editor, int source);
    static void VideoOrientation(AbstractCameraEdit &editor, int source);
    static void ForceRestart(AbstractCameraEdit &editor);
    // The Optimization tab's General page (time synchronisation, exposure, OSD) and Advanced page
    // (orientation, forced restart).
    static void GeneralOptimization(AbstractCameraEdit &editor, int source);
    static void AdvancedOptimization(AbstractCameraEdit &editor, int source);
};
