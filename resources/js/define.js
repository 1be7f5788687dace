// Constants of the camera rule scripts (stream kinds, codec names, the action codes a camera
// editor queries with, independence bits, audio types, TV standards, bit-rate controls), the
// integer conversion of value lists, and the template of capability members that every model's
// data is completed with before a query.

Ext.namespace("BORV.VTRY.CameraStream");
Ext.apply(BORV.VTRY.CameraStream, {
    STM_REC: 0,
    STM_LIVE: 1,
    STM_MOBILE: 2
});

Ext.namespace("BORV.VTRY.CameraProfileType");
Ext.apply(BORV.VTRY.CameraProfileType, {
    HIGH: 0,
    MEDIAN: 1,
    LOW: 2
});

Ext.namespace("BORV.VTRY.String");
Ext.apply(BORV.VTRY.String, {
    MJPEG: "MJPEG",
    MPEG4: "MPEG4",
    H264: "H.264",
    H264_PLUS: "H.264+",
    MXPEG: "MXPEG",
    H265: "H.265",
    H265_PLUS: "H.265+",
    // Indexed by audio type: the codec name of each.
    AUDIO_TYPE: [undefined, "PCM", "G711", "G726", "AAC", "AMR", "same_as_cam"]
});

// Each action but LOAD_OPTION is RANGE times its ordinal.
Ext.namespace("BORV.VTRY.App.Camera.Def.Action");
Ext.apply(BORV.VTRY.App.Camera.Def.Action, {
    RANGE: 100,
    LOAD_OPTION: 0,
    REMOTE_CAP: 100,
    SEL_MODEL: 200,
    SEL_CHANNEL: 300,
    SEL_TV_STANDARD: 400,
    SEL_VIDEO_TYPE: 500,
    SEL_AUDIO_TYPE: 600,
    SEL_FOV: 700,
    SEL_STREAM_NO: 800,
    SEL_RESOLUTION: 900,
    SEL_FPS: 1000,
    SEL_BITRATE_CTRL: 1100,
    SEL_VBR: 1200,
    SEL_CBR: 1300,
    SEL_MOUNT_TYPE: 1400,
    SEL_FIRMWARE: 1500,
    SEL_VIDEO_MODE: 1600
});

// Bits of the masks resIndCap, fpsIndCap and bitrateCtrlIndCap.
Ext.namespace("BORV.VTRY.App.Camera.Def.Indep");
Ext.apply(BORV.VTRY.App.Camera.Def.Indep, {
    MJPEG: 1,
    MPEG4: 2,
    H264: 4,
    MXPEG: 8,
    H265: 16,
    H264_PLUS: 32,
    H265_PLUS: 64
});

Ext.namespace("BORV.VTRY.App.Camera.Def.AudioType");
Ext.apply(BORV.VTRY.App.Camera.Def.AudioType, {
    NONE: 0,
    PCM: 1,
    G711: 2,
    G726: 3,
    AAC: 4,
    AMR: 5,
    SAME_AS_CAM: 6,
    TOTAL: 7
});

Ext.namespace("BORV.VTRY.App.Camera.Def.TvStandard");
Ext.apply(BORV.VTRY.App.Camera.Def.TvStandard, {
    NONE: 0,
    NTSC: 1,
    PAL: 2,
    SZ_NTSC: "NTSC",
    SZ_PAL: "PAL"
});

Ext.namespace("BORV.VTRY.App.Camera.Def.BitrateCtrl");
Ext.apply(BORV.VTRY.App.Camera.Def.BitrateCtrl, {
    NONE: 0,
    VBR: 1,
    CBR: 2,
    SMART: 4,
    SZ_CBR_UNIT: "(Kbps)",
    SZV_DEFAULT_CBR: 1000
});

Ext.namespace("BORV.VTRY.Utils");
Ext.apply(BORV.VTRY.Utils, {
    // Every element of the array, in place, becomes its decimal integer.
    ToIntArray: function (array) {
        if (!Ext.isArray(array)) {
            return;
        }
        for (var i = 0; i < array.length; i++) {
            array[i] = parseInt(array[i], 10);
        }
    }
});

// Applied with Ext.applyIf to the capability value before each query: a member the model's data
// lacks reads as "" (falsy, of length 0).
Ext.namespace("BORV.VTRY.App.Camera.Utils");
Ext.apply(BORV.VTRY.App.Camera.Utils, {
    CameraCapTemplate: {
        data: {
            id: "", hasTvStd: "", streamCnt: "", defRecStreamNoList: "", defLiveStreamNoList: "",
            defMobileStreamNoList: "", fovList: "", defFovList: "", stmCapList: "", cntRes: "",
            cntFPS: "", cntQual: "", defReso: "", defFPS: "", defQual: "", MDCap: "", DINum: "",
            multiDI: "", setDICap: "", resIndCap: "", fpsIndCap: "", qualIndCap: "",
            bitrateCtrlIndCap: "", videoCap: "", videoCapList: "", FPSList: "", ResoList: "",
            QualList: "", audioCap: "", VideoSvr: "", FirmwareList: "", defVideoMode: "",
            VideoModeList: "", VideoModeChanlMap: "", ChanlList: "", defChanl: "", cntChanl: "",
            MDList: "", AudioList: "", defAudio: "", ActTime: "", AudioCHList: "",
            singleStream: "", defUser: "", defPass: "", stmFisheyeType: "", camParamCap: "",
            ntpCap: "", mirrorCap: "", flipCap: "", osdCap: "", forceRestartTime: "",
            ntpServerList: "", rotationList: "", exposureCtrlList: "", exposureModeList: "",
            osdFormatList: "", osdPositionList: "", defExpCtrl: "", defExpMode: "",
            defOSDFormat: "", defOSDPosition: "", rtspProtocolCap: "", defRtspProtocol: "",
            defRtspKeepAlive: "", codecOptimizationCap: "", defCodecOptimization: "",
            keyFrameList: "", keyFrameType: "", keyFrameRangeMax: "", hasDynamicGop: "",
            camMountTypeList: "", camMntTypeDispMode: "", fisheyeDispMode: "", hasEdgeStg: "",
            edgeStgTrigModeList: "", defEdgeStgTrigModeList: "", edgeStgTrigTimeInc: "",
            edgeStgClipLenList: "", edgeStgPreRecList: "", edgeStgPostRecList: "",
            edgeStgSetDay: "", edgeStgSetTime: "", edgeStgResumeRetrieve: "",
            edgeStgScheduleRetrieve: "", edgeStgFormat: "", edgeStgCheckSpace: "",
            edgeStgVideoTypeList: "", defEdgeStgClipLen: "", defEdgeStgPreRec: "",
            defEdgeStgPostRec: "", hasMobileStream: "", TDCap: "", ADCap: "", PDCap: "",
            PDDepend: "", application: "", forceSyncTimeCap: "", isONVIF: ""
        }
    }
});
