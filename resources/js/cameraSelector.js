// The camera rule selector: one query per change of a video field in a camera editor. From the
// model's capability data, the editor's current values (the query parameters) and the action
// that caused the query, it resets the fields that depend on the changed one to the model's
// defaults, keeps streams that cannot be set apart in step, applies the model's constraint rules
// to each stream's options, repairs values the options no longer allow, and gives back the
// selection: the corrected values (curSel), each stream's options (stmOptList), the stream
// numbers that may be chosen, the camera-level options and two flags for the editor's dialog.
//
// Every query starts with Init, so nothing of one query reaches the next through this object;
// the integer conversions of the bit-rate helpers stay in the capability data. Errors are not
// caught: a step that meets data it cannot use ends the query with a script error.

Ext.namespace("BORV.VTRY.DP.CameraSelector");
Ext.apply(BORV.VTRY.DP.CameraSelector, {
    CONFLICT_TYPE: {NONE: 0, STREAM_NO: 1, RESO: 2, FPS: 4, BITRATE_CONTROL: 8},
    MAX_FIX_CONFLICT_COUNT: 3,
    STM_NONE: -1,
    stmTargetList: [BORV.VTRY.CameraStream.STM_REC, BORV.VTRY.CameraStream.STM_LIVE],
    UTILS: BORV.VTRY.DP.Utils,
    RULE: BORV.VTRY.DP.Rule,
    ACTION: BORV.VTRY.App.Camera.Def.Action,
    BITRATE: BORV.VTRY.App.Camera.Def.BitrateCtrl,
    TV_STANDARD: BORV.VTRY.App.Camera.Def.TvStandard,

    RULE_DISBALE_STM: "disable",
    RULE_CONSTRAINT_RESO: "reso",
    RULE_CONSTRAINT_FPS: "fps",
    RULE_CONSTRAINT_CBR: "cbr",
    RULE_SPLITER: "&&",

    camCapData: undefined,
    camSelection: undefined,
    curSel: undefined,
    trigStmNo: -1,
    blDepend: false,
    blConflict: false,
    blAlert: false,
    blForceApply: false,
    curFixConflictCount: 0,
    stmConflictTypeList: [],

    // camCap: {data: the model's data}; params: the query parameters; trigStmNo: the stream
    // (1 to 6) the action concerns, or undefined.
    GetRuledSelections: function (camCap, params, action, trigStmNo) {
        this.Init(camCap.data, trigStmNo);
        this.InitCamSelection(params);
        this.UpdateDependentField(action);
        this.ApplyRule();
        if (this.blConflict) {
            this.FixConflict(this.GetTrigStmConfigIdx());
        }
        if (this.blConflict) {
            this.ApplyConflict(this.GetTrigStmConfigIdx());
        }
        this.camSelection.blAlert = this.blDepend || this.blAlert;
        this.camSelection.blForceApply = this.blForceApply;
        return this.camSelection;
    },

    Init: function (camCapData, trigStmNo) {
        this.camCapData = camCapData;
        this.camSelection = {};
        this.curSel = undefined;
        this.trigStmNo = trigStmNo === undefined ? this.STM_NONE : trigStmNo;
        this.blDepend = false;
        this.blConflict = false;
        this.blAlert = false;
        this.blForceApply = false;
        this.curFixConflictCount = 0;
        this.stmConflictTypeList = [];
    },

    InitCamSelection: function (params) {
        this.curSel = this.GetStmCurSelection(params);
        this.camSelection.curSel = this.curSel;
        this.camSelection.stmOptList = [];
        this.RebuildAllStmOpt();
        this.camSelection.availStmNoList = this.UTILS.GetAvailStmNoList(this.camCapData, this.curSel);
        this.camSelection.camOpt = this.GetCamOpt();
        this.camSelection.blAlert = false;
        this.camSelection.blForceApply = false;
    },

    GetStmCurSelection: function (params) {
        var alloc = params.stmAlloc || {};
        var configs = Ext.isArray(params.stmConfigList) ? params.stmConfigList : [];
        var curSel = {
            stmAlloc: {recStmNo: alloc.recStmNo, liveStmNo: alloc.liveStmNo, mobileStmNo: alloc.mobileStmNo},
            stmConfigList: [],
            audioType: params.camAudioType,
            videoMode: params.camVideoMode,
            tvStd: params.camTvStandard,
            channel: params.camChannel,
            vdoType: params.camVideoType,
            fov: params.camFov,
            mountType: params.camMountType,
            firmware: params.camFirmware
        };
        for (var i = 0; i < configs.length; i++) {
            var conf = configs[i] || {};
            curSel.stmConfigList.push({
                stmNo: conf.stmNo,
                reso: conf.reso,
                fps: conf.fps,
                bitrateCtrl: conf.bitrateCtrl,
                smartBitrateCtrl: conf.smartBitrateCtrl,
                vbr: conf.vbr,
                cbr: conf.cbr,
                avgBitrate: conf.avgBitrate
            });
        }
        return curSel;
    },

    GetCamOpt: function () {
        var curSel = this.curSel;
        return {
            vdoTypeList: this.UTILS.GetVideoTypeList(curSel.videoMode, curSel.channel, this.camCapData),
            adoTypeList: this.UTILS.GetAudioTypeList(curSel, this.camCapData),
            fovList: this.UTILS.GetAvailFovList(curSel, this.camCapData)
        };
    },

    // The stream capability of a configuration.
    StmCapOf: function (conf) {
        return this.UTILS.GetStmCap(this.camCapData, {stmNo: conf.stmNo}, this.curSel);
    },

    // A stream's options for a resolution and frame rate, copied so that removing options never
    // changes the capability data.
    GetStmOpt: function (stmCap, vdoType, reso, fps) {
        var utils = this.UTILS;
        var resoList = utils.GetResoListByStmCap(stmCap, vdoType);
        var fpsList = utils.GetFpsListByStmCap(stmCap, vdoType, reso);
        return this.CopyStmOpt({
            resoList: Ext.isArray(resoList) ? resoList : [],
            fpsList: Ext.isArray(fpsList) ? fpsList : [],
            bitrateCtrlList: utils.GetBitrateCtrlList(stmCap, vdoType),
            smartBitrateCtrlList: utils.GetSmartBitrateCtrlList(stmCap, vdoType),
            vbrList: utils.GetVbrQualList(stmCap, vdoType),
            cbrList: utils.GetBitrateList(stmCap.cbrBitrateList, reso, fps, vdoType),
            cbrRangeList: utils.GetBitrateList(stmCap.cbrRangeList, reso, fps, vdoType),
            avgBitrateRangeList: utils.GetBitrateList(stmCap.avgBitrateRangeList, reso, fps, vdoType)
        });
    },

    CopyStmOpt: function (stmOpt) {
        var copy = {resoList: [], fpsList: []};
        for (var i = 0; i < stmOpt.resoList.length; i++) {
            copy.resoList.push({reso: stmOpt.resoList[i] ? stmOpt.resoList[i].reso : undefined});
        }
        for (var j = 0; j < stmOpt.fpsList.length; j++) {
            copy.fpsList.push({fps: stmOpt.fpsList[j] ? stmOpt.fpsList[j].fps : undefined});
        }
        var lists = ["bitrateCtrlList", "smartBitrateCtrlList", "vbrList", "cbrList", "cbrRangeList", "avgBitrateRangeList"];
        for (var k = 0; k < lists.length; k++) {
            copy[lists[k]] = stmOpt[lists[k]].slice();
        }
        return copy;
    },

    RebuildStmOpt: function (i) {
        var conf = this.curSel.stmConfigList[i];
        this.camSelection.stmOptList[i] = this.GetStmOpt(this.StmCapOf(conf), this.curSel.vdoType, conf.reso, conf.fps);
    },

    RebuildAllStmOpt: function () {
        for (var i = 0; i < this.curSel.stmConfigList.length; i++) {
            this.RebuildStmOpt(i);
        }
    },

    GetTrigStmConfigIdx: function () {
        var configs = this.curSel.stmConfigList;
        for (var i = 0; i < configs.length; i++) {
            if (configs[i].stmNo === this.trigStmNo) {
                return i;
            }
        }
        return -1;
    },

    // ---- Dependent fields ------------------------------------------------------------------

    UpdateDependentField: function (action) {
        var a = this.ACTION;
        switch (action) {
            case a.SEL_MODEL:
            case a.REMOTE_CAP:
            case a.SEL_FIRMWARE:
                this.SetModelDefaults();
                break;
            case a.SEL_VIDEO_MODE:
                this.FixTvStandard();
                this.FixChannel();
                this.FixVideoType();
                this.FixFovAudioAndStreams();
                this.camSelection.camOpt = this.GetCamOpt();
                break;
            case a.SEL_TV_STANDARD:
                this.FixChannel();
                this.FixFovAudioAndStreams();
                break;
            case a.SEL_VIDEO_TYPE:
            case a.SEL_CHANNEL:
            case a.SEL_MOUNT_TYPE:
                this.FixVideoType();
                this.FixFovAudioAndStreams();
                break;
            case a.SEL_FOV:
                this.camSelection.availStmNoList = this.UTILS.GetAvailStmNoList(this.camCapData, this.curSel);
                this.SetAllStmToDef();
                break;
            case a.SEL_STREAM_NO:
                this.SetTrigStmToDefIfNotShared();
                this.CheckDependency();
                break;
            case a.SEL_RESOLUTION:
                this.UpdateResoDependency();
                this.CheckDependency();
                break;
            case a.SEL_FPS:
                this.UpdateFpsDependency();
                this.CheckDependency();
                break;
            case a.SEL_BITRATE_CTRL:
                this.UpdateBitrateCtrlDependency();
                this.CheckDependency();
                break;
            case a.SEL_VBR:
            case a.SEL_CBR:
                this.CheckDependency();
                break;
        }
    },

    // Everything from the video mode on to the model's defaults.
    SetModelDefaults: function () {
        this.curSel.videoMode = this.UTILS.FixDefVideoModeIfNotExist(this.camCapData.VideoModeList, this.camCapData.defVideoMode);
        this.FixTvStandard();
        this.FixChannel();
        this.FixVideoType();
        this.FixFovAudioAndStreams();
        this.camSelection.camOpt = this.GetCamOpt();
    },

    FixTvStandard: function () {
        var tv = this.TV_STANDARD;
        if (this.camCapData.hasTvStd === true) {
            this.curSel.tvStd = this.camCapData.defTvStd ? this.camCapData.defTvStd : tv.NTSC;
        } else {
            this.curSel.tvStd = tv.NONE;
        }
    },

    FixChannel: function () {
        var channels = this.UTILS.GetAvailChannelListByVideoMode(this.curSel, this.camCapData);
        this.curSel.channel = this.UTILS.FixDefChannelIfNotExist(channels, this.camCapData.defChanl);
    },

    // A new camera arrives with H.264, which the model may lack.
    FixVideoType: function () {
        var types = this.UTILS.GetVideoTypeList(this.curSel.videoMode, this.curSel.channel, this.camCapData);
        if (types.length > 0 && types.indexOf(this.curSel.vdoType) === -1) {
            this.curSel.vdoType = types[0];
        }
    },

    // The field of view, the audio type, the available streams and every stream to defaults.
    FixFovAudioAndStreams: function () {
        var utils = this.UTILS;
        var curSel = this.curSel;
        curSel.fov = utils.FixDefFovNoIfNotExist(utils.GetAvailFovList(curSel, this.camCapData),
                                                 utils.GetDefFov(this.camCapData, curSel.vdoType));
        curSel.audioType = utils.GetDefAudio(this.camCapData);
        this.camSelection.availStmNoList = utils.GetAvailStmNoList(this.camCapData, curSel);
        this.SetAllStmToDef();
    },

    // The recording and the live stream at the model's default numbers (the first available
    // number for one that is not available), one configuration per number; the mobile stream
    // follows the live stream.
    SetAllStmToDef: function () {
        var curSel = this.curSel;
        curSel.stmConfigList = [];
        this.camSelection.stmOptList = [];
        for (var t = 0; t < this.stmTargetList.length; t++) {
            var number = this.UTILS.FixStmNoIfNotExist(this.camSelection.availStmNoList,
                this.UTILS.GetDefStreamNo(this.stmTargetList[t], this.camCapData, curSel.vdoType));
            if (this.FindStmConfigIdx(number) === -1) {
                curSel.stmConfigList.push({stmNo: number});
                this.SetStmToDef(curSel.stmConfigList.length - 1);
            }
        }
        var configs = curSel.stmConfigList;
        curSel.stmAlloc.recStmNo = configs[0].stmNo;
        curSel.stmAlloc.liveStmNo = (configs.length > 1 ? configs[1] : configs[0]).stmNo;
        curSel.stmAlloc.mobileStmNo = curSel.stmAlloc.liveStmNo;
    },

    FindStmConfigIdx: function (stmNo) {
        var configs = this.curSel.stmConfigList;
        for (var i = 0; i < configs.length; i++) {
            if (configs[i].stmNo === stmNo) {
                return i;
            }
        }
        return -1;
    },

    SetStmToDef: function (i) {
        var conf = this.curSel.stmConfigList[i];
        this.SetStmConfigToDef(this.StmCapOf(conf), i);
        this.RebuildStmOpt(i);
    },

    SetStmConfigToDef: function (stmCap, i) {
        var utils = this.UTILS;
        var b = this.BITRATE;
        var vt = this.curSel.vdoType;
        var conf = this.curSel.stmConfigList[i];
        conf.reso = utils.GetDefReso(stmCap, vt);
        conf.fps = utils.GetDefFpsByStmCap(stmCap, vt, conf.reso);
        conf.bitrateCtrl = utils.GetDefBitrateCtrl(stmCap, vt);
        conf.smartBitrateCtrl = utils.GetDefSmartBitrateCtrl(stmCap, vt);
        // Shown as an empty bit-rate control field.
        if (conf.bitrateCtrl === b.NONE) {
            conf.bitrateCtrl = "";
        }
        if (conf.bitrateCtrl === b.VBR) {
            conf.vbr = utils.GetDefVbrQual(stmCap, vt);
        } else if (conf.bitrateCtrl === b.SMART) {
            conf.vbr = utils.GetDefVbrQual(stmCap, vt);
            conf.cbr = utils.GetValidCbrBitrate(stmCap, conf.reso, conf.fps, vt);
            conf.avgBitrate = utils.GetValidAvgBitrate(stmCap, conf.reso, conf.fps, vt);
        } else {
            conf.cbr = utils.GetValidCbrBitrate(stmCap, conf.reso, conf.fps, vt);
        }
    },

    // Whether two or more profile slots (the mobile one only on a model with a mobile stream)
    // hold the stream number.
    HasDupStmNo: function (stmNo) {
        var alloc = this.curSel.stmAlloc;
        var slots = [alloc.recStmNo, alloc.liveStmNo];
        if (this.camCapData.hasMobileStream === true) {
            slots.push(alloc.mobileStmNo);
        }
        var count = 0;
        for (var i = 0; i < slots.length; i++) {
            if (slots[i] === stmNo) {
                count++;
            }
        }
        return count >= 2;
    },

    // A stream chosen for one profile slot alone starts from its defaults; one that other slots
    // share keeps its values.
    SetTrigStmToDefIfNotShared: function () {
        if (this.HasDupStmNo(this.trigStmNo)) {
            return;
        }
        var index = this.GetTrigStmConfigIdx();
        if (index !== -1) {
            this.SetStmToDef(index);
        }
    },

    // What the changed stream is: its configuration's values and its stream capability.
    GetDepStmObj: function () {
        var index = this.GetTrigStmConfigIdx();
        if (index === -1) {
            return undefined;
        }
        var conf = this.curSel.stmConfigList[index];
        return {
            stmNo: conf.stmNo,
            stmCap: this.StmCapOf(conf),
            vdoType: this.curSel.vdoType,
            reso: conf.reso,
            fps: conf.fps,
            cbr: conf.cbr,
            blVbr: conf.bitrateCtrl === this.BITRATE.VBR
        };
    },

    // A new resolution brings its default frame rate, and then what a new frame rate brings.
    UpdateResoDependency: function () {
        var dep = this.GetDepStmObj();
        if (dep === undefined) {
            return;
        }
        this.SetDepStmFpsToDef(dep);
        this.RebuildAllStmOpt();
        this.UpdateFpsDependency();
    },

    // A CBR value the new resolution and frame rate do not offer goes back to the defaults.
    UpdateFpsDependency: function () {
        var dep = this.GetDepStmObj();
        if (dep === undefined || dep.blVbr) {
            return;
        }
        if (!this.UTILS.IsCbrBitrateValid(dep.stmCap, dep.reso, dep.cbr, dep.fps, dep.vdoType)) {
            this.SetDepStmCbrToDef(dep);
        }
    },

    UpdateBitrateCtrlDependency: function () {
        var dep = this.GetDepStmObj();
        if (dep === undefined) {
            return;
        }
        if (dep.blVbr) {
            this.SetDepStmVbrToDef(dep);
        } else {
            this.SetDepStmCbrToDef(dep);
        }
    },

    SetDepStmFpsToDef: function (dep) {
        var configs = this.curSel.stmConfigList;
        var fps = this.UTILS.GetDefFpsByStmCap(dep.stmCap, dep.vdoType, dep.reso);
        for (var i = 0; i < configs.length; i++) {
            if (configs[i].stmNo === dep.stmNo) {
                configs[i].fps = fps;
            }
        }
    },

    SetDepStmVbrToDef: function (dep) {
        var configs = this.curSel.stmConfigList;
        var vbr = this.UTILS.GetDefVbrQual(dep.stmCap, dep.vdoType);
        for (var i = 0; i < configs.length; i++) {
            if (configs[i].stmNo === dep.stmNo) {
                configs[i].vbr = vbr;
            }
        }
    },

    SetDepStmCbrToDef: function (dep) {
        var utils = this.UTILS;
        var configs = this.curSel.stmConfigList;
        var cbr = utils.GetValidCbrBitrate(dep.stmCap, dep.reso, dep.fps, dep.vdoType);
        var avg = utils.GetValidAvgBitrate(dep.stmCap, dep.reso, dep.fps, dep.vdoType);
        for (var i = 0; i < configs.length; i++) {
            var conf = configs[i];
            if (conf.stmNo !== dep.stmNo) {
                continue;
            }
            conf.cbr = cbr;
            conf.avgBitrate = avg;
            var stmCap = this.StmCapOf(conf);
            var option = this.camSelection.stmOptList[i];
            option.cbrRangeList = utils.GetBitrateList(stmCap.cbrRangeList, conf.reso, conf.fps, dep.vdoType);
            option.cbrList = utils.GetBitrateList(stmCap.cbrBitrateList, conf.reso, conf.fps, dep.vdoType);
            option.avgBitrateRangeList = utils.GetBitrateList(stmCap.avgBitrateRangeList, conf.reso, conf.fps, dep.vdoType);
        }
    },

    // On a model that sets streams apart only in some fields, the other streams take the changed
    // stream's values of the fields that are not set apart.
    CheckDependency: function () {
        var utils = this.UTILS;
        var curSel = this.curSel;
        var configs = curSel.stmConfigList;
        if (!utils.IsIndependent(this.camCapData, curSel) || configs.length <= 1) {
            return;
        }
        var index = this.GetTrigStmConfigIdx();
        if (index === -1) {
            return;
        }
        var trig = configs[index];
        var vt = curSel.vdoType;
        var resoApart = utils.IsResoIndep(vt, this.camCapData);
        var fpsApart = utils.IsFpsIndep(vt, this.camCapData);
        var bitrateApart = utils.IsBitrateCtrlIndep(vt, this.camCapData);
        for (var i = 0; i < configs.length; i++) {
            var conf = configs[i];
            if (conf.stmNo === this.trigStmNo) {
                continue;
            }
            if (!resoApart && conf.reso !== trig.reso) {
                conf.reso = trig.reso;
                this.camSelection.stmOptList[i] = this.GetStmOpt(this.StmCapOf(conf), vt, conf.reso, conf.fps);
                this.blDepend = true;
            }
            if (!fpsApart && conf.fps !== trig.fps) {
                conf.fps = trig.fps;
                this.blDepend = true;
            }
            if (!bitrateApart) {
                if (trig.bitrateCtrl === this.BITRATE.VBR) {
                    if (conf.bitrateCtrl !== trig.bitrateCtrl || conf.vbr !== trig.vbr) {
                        conf.bitrateCtrl = trig.bitrateCtrl;
                        conf.vbr = trig.vbr;
                        this.blDepend = true;
                    }
                } else if (conf.bitrateCtrl !== trig.bitrateCtrl || conf.cbr !== trig.cbr) {
                    conf.bitrateCtrl = trig.bitrateCtrl;
                    conf.cbr = trig.cbr;
                    this.blDepend = true;
                }
            }
        }
    },

    // ---- Rules -----------------------------------------------------------------------------

    ApplyRule: function () {
        var ruleInfoList = this.GetRuleInfoList();
        var executionList = this.GetExecutionList(ruleInfoList);
        this.ApplyConstraint(executionList);
        this.CheckConflict();
    },

    // The rule groups of the streams in use (in configuration order, with repeats) for the
    // current video type: resolution rules, then frame-rate rules, then CBR rules.
    GetRuleInfoList: function () {
        var all = [];
        var numbers = this.UTILS.GetUsedStmNoList(this.curSel);
        var kinds = ["ruleResoInfoList", "ruleFpsInfoList", "ruleCbrInfoList"];
        for (var i = 0; i < numbers.length; i++) {
            var stmCap = this.UTILS.GetStmCap(this.camCapData, {stmNo: numbers[i]}, this.curSel);
            if (!stmCap || !stmCap.ruleInfoList) {
                continue;
            }
            for (var k = 0; k < kinds.length; k++) {
                var groups = stmCap.ruleInfoList[kinds[k]];
                if (!Ext.isArray(groups)) {
                    throw new Error("Rule info list without " + kinds[k]);
                }
                this.StoreTargetRuleInfo(all, groups, this.curSel.vdoType, kinds[k]);
            }
        }
        return all;
    },

    StoreTargetRuleInfo: function (all, ruleInfoList, vdoType, ruleType) {
        for (var i = 0; i < ruleInfoList.length; i++) {
            var group = ruleInfoList[i];
            if (group && group.streamNo !== this.STM_NONE && group.vt === vdoType) {
                all.push(group);
            }
        }
    },

    // The executions, as replaced, of the rules whose constraints hold.
    GetExecutionList: function (ruleInfoList) {
        var executions = [];
        for (var i = 0; i < ruleInfoList.length; i++) {
            var group = ruleInfoList[i];
            var rules = Ext.isArray(group.list) ? group.list : [];
            for (var j = 0; j < rules.length; j++) {
                if (!rules[j]) {
                    continue;
                }
                var modified = {};
                this.RULE.ReplaceKeywordInRule(this.camCapData, rules[j], group.streamNo, modified, this.curSel);
                if (this.RULE.IsMeetConstraint(modified.constraint)) {
                    executions.push({stmNo: group.streamNo, execution: modified.execution});
                }
            }
        }
        return executions;
    },

    ApplyConstraint: function (executionList) {
        var configs = this.curSel.stmConfigList;
        var options = this.camSelection.stmOptList;
        for (var i = 0; i < options.length; i++) {
            var invalid = {reso: [], fps: [], cbr: []};
            for (var j = 0; j < executionList.length; j++) {
                if (executionList[j].stmNo === configs[i].stmNo) {
                    this.ExecRule(executionList[j].execution, options[i], invalid);
                }
            }
            this.RemoveInvalidStmOpt(options[i], invalid.reso, invalid.fps, invalid.cbr);
        }
    },

    // Each action of an execution ("&&" apart): "disable" takes the stream number it names out of
    // the choice; an action about reso, fps or cbr is evaluated for every option of that kind,
    // and an option for which it gives exactly false becomes invalid. reso is the option's index,
    // fps and cbr its integer value; the other two names are undefined meanwhile.
    ExecRule: function (execution, stmOpt, invalidOpts) {
        var actions = String(execution).split(this.RULE_SPLITER);
        for (var a = 0; a < actions.length; a++) {
            var action = actions[a];
            if (action.indexOf(this.RULE_DISBALE_STM) !== -1) {
                var digits = /\d+/.exec(action);
                if (digits) {
                    this.RemoveStreamNoFromList(this.camSelection.availStmNoList, parseInt(digits[0], 10));
                }
                continue;
            }
            var test;
            if (action.indexOf(this.RULE_CONSTRAINT_RESO) !== -1) {
                test = CompileRuleText(action, true);
                for (var r = 0; r < stmOpt.resoList.length; r++) {
                    var reso = stmOpt.resoList[r].reso;
                    if (test(r, undefined, undefined) === false && invalidOpts.reso.indexOf(reso) === -1) {
                        invalidOpts.reso.push(reso);
                    }
                }
            } else if (action.indexOf(this.RULE_CONSTRAINT_FPS) !== -1) {
                test = CompileRuleText(action, true);
                for (var f = 0; f < stmOpt.fpsList.length; f++) {
                    var fps = stmOpt.fpsList[f].fps;
                    if (test(undefined, parseInt(fps, 10), undefined) === false && invalidOpts.fps.indexOf(fps) === -1) {
                        invalidOpts.fps.push(fps);
                    }
                }
            } else if (action.indexOf(this.RULE_CONSTRAINT_CBR) !== -1) {
                test = CompileRuleText(action, true);
                for (var c = 0; c < stmOpt.cbrList.length; c++) {
                    var cbr = stmOpt.cbrList[c];
                    if (test(undefined, undefined, parseInt(cbr, 10)) === false && invalidOpts.cbr.indexOf(cbr) === -1) {
                        invalidOpts.cbr.push(cbr);
                    }
                }
            }
        }
    },

    RemoveStreamNoFromList: function (stmNoList, stmNo) {
        stmNoList.remove(stmNo);
    },

    RemoveInvalidStmOpt: function (stmOpt, invalidResoList, invalidFpsList, invalidCbrList) {
        var i, k;
        for (i = 0; i < invalidResoList.length; i++) {
            for (k = 0; k < stmOpt.resoList.length; k++) {
                if (stmOpt.resoList[k].reso === invalidResoList[i]) {
                    stmOpt.resoList.splice(k, 1);
                    break;
                }
            }
        }
        for (i = 0; i < invalidFpsList.length; i++) {
            for (k = 0; k < stmOpt.fpsList.length; k++) {
                if (stmOpt.fpsList[k].fps === invalidFpsList[i]) {
                    stmOpt.fpsList.splice(k, 1);
                    break;
                }
            }
        }
        for (i = 0; i < invalidCbrList.length; i++) {
            stmOpt.cbrList.remove(invalidCbrList[i]);
        }
    },

    // ---- Conflicts -------------------------------------------------------------------------

    CheckConflict: function () {
        this.blConflict = false;
        var anyStream = this.UTILS.HasAvailStm(this.camCapData, this.curSel);
        for (var i = 0; i < this.curSel.stmConfigList.length; i++) {
            var type = anyStream ? this.GetStmConflictType(i) : this.CONFLICT_TYPE.NONE;
            this.stmConflictTypeList[i] = type;
            if (type !== this.CONFLICT_TYPE.NONE) {
                this.blConflict = true;
            }
        }
        this.stmConflictTypeList.length = this.curSel.stmConfigList.length;
    },

    GetStmConflictType: function (i) {
        var utils = this.UTILS;
        var types = this.CONFLICT_TYPE;
        var conf = this.curSel.stmConfigList[i];
        if (this.camSelection.availStmNoList.indexOf(conf.stmNo) === -1) {
            return types.STREAM_NO;
        }
        var option = this.camSelection.stmOptList[this.FindStmConfigIdx(conf.stmNo)];
        var type = types.NONE;
        if (!utils.IsResoValid(option.resoList, conf.reso)) {
            type |= types.RESO;
        }
        if (!utils.IsFpsValid(option.fpsList, conf.fps)) {
            type |= types.FPS;
        }
        if (!utils.IsBitrateCtrlValid(option.bitrateCtrlList, conf.bitrateCtrl)) {
            type |= types.BITRATE_CONTROL;
        }
        return type;
    },

    // At most MAX_FIX_CONFLICT_COUNT passes per query: each conflicting configuration takes the
    // first allowed resolution, the highest allowed frame rate and the first allowed bit-rate
    // control, a stream number that is no longer offered moves onto the changed stream's (and a
    // duplicate configuration that makes goes), and the rules run again.
    FixConflict: function (t) {
        if (t < 0) {
            return;
        }
        this.curFixConflictCount++;
        if (this.curFixConflictCount > this.MAX_FIX_CONFLICT_COUNT) {
            return;
        }
        var types = this.CONFLICT_TYPE;
        var configs = this.curSel.stmConfigList;
        for (var i = 0; i < configs.length; i++) {
            var type = this.stmConflictTypeList[i];
            if (type === types.NONE || type === undefined) {
                continue;
            }
            var conf = configs[i];
            var option = this.camSelection.stmOptList[i];
            if (type & types.STREAM_NO) {
                this.FixStmNoConflict(i, t);
            }
            if ((type & types.RESO) && option.resoList.length > 0) {
                conf.reso = option.resoList[0].reso;
            }
            if ((type & types.FPS) && option.fpsList.length > 0) {
                conf.fps = option.fpsList[option.fpsList.length - 1].fps;
            }
            if ((type & types.BITRATE_CONTROL) && option.bitrateCtrlList.length > 0) {
                conf.bitrateCtrl = option.bitrateCtrlList[0];
            }
            if (conf.bitrateCtrl === this.BITRATE.CBR) {
                var stmCap = this.StmCapOf(conf);
                if (!this.UTILS.IsCbrBitrateValid(stmCap, conf.reso, conf.cbr, conf.fps, this.curSel.vdoType)) {
                    conf.cbr = this.UTILS.GetValidCbrBitrate(stmCap, conf.reso, conf.fps, this.curSel.vdoType);
                }
            }
            this.blAlert = true;
            this.stmConflictTypeList[i] = types.NONE;
            if (this.HasDupStmConfig(i)) {
                configs.splice(i, 1);
                this.camSelection.stmOptList.splice(i, 1);
                this.stmConflictTypeList.splice(i, 1);
            }
            this.RebuildAllStmOpt();
            this.camSelection.availStmNoList = this.UTILS.GetAvailStmNoList(this.camCapData, this.curSel);
            this.ApplyRule();
            if (this.blConflict) {
                this.FixConflict(t);
            }
        }
    },

    HasDupStmConfig: function (i) {
        var configs = this.curSel.stmConfigList;
        for (var j = 0; j < configs.length; j++) {
            if (j !== i && configs[j].stmNo === configs[i].stmNo) {
                return true;
            }
        }
        return false;
    },

    FixStmNoConflict: function (i, t) {
        var available = this.camSelection.availStmNoList;
        if (available.length === 0) {
            return;
        }
        var configs = this.curSel.stmConfigList;
        var trig = configs[t];
        var number = trig && available.indexOf(trig.stmNo) !== -1 ? trig.stmNo : available[0];
        var old = configs[i].stmNo;
        configs[i].stmNo = number;
        var alloc = this.curSel.stmAlloc;
        if (alloc.recStmNo === old) {
            alloc.recStmNo = number;
        }
        if (alloc.liveStmNo === old) {
            alloc.liveStmNo = number;
        }
        if (alloc.mobileStmNo === old) {
            alloc.mobileStmNo = number;
        }
    },

    // The last resort: without a changed stream the model's defaults, applied without offering
    // to keep the old values; otherwise every configuration takes the changed stream's values
    // and all profiles share its stream.
    ApplyConflict: function (t) {
        if (t < 0) {
            this.SetModelDefaults();
            this.blForceApply = true;
            this.blAlert = true;
            return;
        }
        this.blAlert = true;
        var configs = this.curSel.stmConfigList;
        var trig = configs[t];
        for (var i = 0; i < configs.length; i++) {
            if (i !== t) {
                this.CopyStmConfig(trig, configs[i]);
            }
        }
        var stmCap = this.StmCapOf(trig);
        for (var j = 0; j < configs.length; j++) {
            this.camSelection.stmOptList[j] = this.GetStmOpt(stmCap, this.curSel.vdoType, trig.reso, trig.fps);
        }
        this.camSelection.availStmNoList = this.UTILS.GetAvailStmNoList(this.camCapData, this.curSel);
        this.ApplyRule();
        var alloc = this.curSel.stmAlloc;
        alloc.recStmNo = trig.stmNo;
        alloc.liveStmNo = trig.stmNo;
        alloc.mobileStmNo = trig.stmNo;
    },

    CopyStmConfig: function (from, to) {
        to.stmNo = from.stmNo;
        to.reso = from.reso;
        to.fps = from.fps;
        to.bitrateCtrl = from.bitrateCtrl;
        to.vbr = from.vbr;
        to.cbr = from.cbr;
    }
});
