// What the rule selector reads from a camera model's capability data: the stream capability that
// applies to the current choice, what each field may offer, the defaults, and the tests that find
// values the options no longer allow. Every function is a method of BORV.VTRY.DP.Utils and reads
// the data without changing it, except that the bit-rate helpers turn the value lists and ranges
// they touch into integers (ToIntArray), in place.
//
// Lists keyed by video type hold elements {vt, ...}; the first element whose vt is the codec name
// asked for is the one used. curSel is the selection a query builds (vdoType, videoMode, channel,
// tvStd, fov, mountType, stmConfigList).

Ext.namespace("BORV.VTRY.DP.Utils");
Ext.apply(BORV.VTRY.DP.Utils, {
    STRING: BORV.VTRY.String,
    INDEP: BORV.VTRY.App.Camera.Def.Indep,
    STREAM: BORV.VTRY.CameraStream,
    AUDIO: BORV.VTRY.App.Camera.Def.AudioType,
    BITRATE: BORV.VTRY.App.Camera.Def.BitrateCtrl,

    // ---- Lookups by video type ------------------------------------------------------------

    GetObjByVdoType: function (list, vt) {
        if (!Ext.isArray(list)) {
            return undefined;
        }
        for (var i = 0; i < list.length; i++) {
            if (list[i] && list[i].vt === vt) {
                return list[i];
            }
        }
        return undefined;
    },

    GetValueFromCapByVdoType: function (cap, vt, key, blString) {
        var obj = cap ? this.GetObjByVdoType(cap[key], vt) : undefined;
        if (obj === undefined) {
            return blString ? "" : 0;
        }
        if (blString) {
            return obj.value;
        }
        return obj.value === undefined ? 0 : parseInt(obj.value, 10);
    },

    GetListFromCapByVdoType: function (cap, vt, key) {
        var obj = cap ? this.GetObjByVdoType(cap[key], vt) : undefined;
        return obj && Ext.isArray(obj.list) ? obj.list : [];
    },

    // With reso "" the member item of the element for vt; otherwise the member item of the entry
    // of its resoIdx for reso (0 when the element has no resoIdx), looking on in later elements
    // for vt when an element has no such entry. null when nothing matches.
    GetItemFromList: function (list, item, vt, reso) {
        if (Ext.isEmpty(list) || !Ext.isArray(list)) {
            return null;
        }
        for (var i = 0; i < list.length; i++) {
            var element = list[i];
            if (!element || element.vt !== vt) {
                continue;
            }
            if (reso === "") {
                return element[item];
            }
            if (!Ext.isArray(element.resoIdx)) {
                return 0;
            }
            for (var j = 0; j < element.resoIdx.length; j++) {
                var entry = element.resoIdx[j];
                if (entry && entry.reso === reso) {
                    return entry[item];
                }
            }
        }
        return null;
    },

    GetResoListByStmCap: function (stmCap, vt) {
        return this.GetItemFromList(stmCap.ResoList, "resoIdx", vt, "");
    },

    GetFpsListByStmCap: function (stmCap, vt, reso) {
        return this.GetItemFromList(stmCap.FPSList, "fpsIdx", vt, reso);
    },

    GetDefReso: function (stmCap, vt) {
        var reso = this.GetItemFromList(stmCap.defReso, "defReso", vt, "");
        return reso === null || reso === undefined ? "" : reso;
    },

    GetDefFpsByStmCap: function (stmCap, vt, reso) {
        return this.GetItemFromList(stmCap.defFPS, "defFPS", vt, reso);
    },

    GetDefVbrQual: function (stmCap, vt) {
        return String(this.GetValueFromCapByVdoType(stmCap, vt, "defVbrQualList", false));
    },

    GetDefCbrFromConf: function (stmCap, vt, reso) {
        return this.GetItemFromList(stmCap.defCbrBitrateList, "defCbr", vt, reso);
    },

    GetDefAvgBitFromConf: function (stmCap, vt, reso) {
        return this.GetItemFromList(stmCap.defAvgBitrateList, "defAvgBit", vt, reso);
    },

    GetBitrateCtrlList: function (stmCap, vt) {
        return this.GetListFromCapByVdoType(stmCap, vt, "bitrateCtrlList");
    },

    GetSmartBitrateCtrlList: function (stmCap, vt) {
        return this.GetListFromCapByVdoType(stmCap, vt, "smartBitrateCtrlList");
    },

    GetVbrQualList: function (stmCap, vt) {
        return this.GetListFromCapByVdoType(stmCap, vt, "vbrQualList");
    },

    GetDefBitrateCtrl: function (stmCap, vt) {
        return this.GetValueFromCapByVdoType(stmCap, vt, "defBitrateCtrlList", false);
    },

    GetDefSmartBitrateCtrl: function (stmCap, vt) {
        return this.GetValueFromCapByVdoType(stmCap, vt, "defSmartBitrateCtrlList", false);
    },

    GetDefFov: function (camCapData, vt) {
        var obj = this.GetObjByVdoType(camCapData.defFovList, vt);
        return obj === undefined ? "" : obj.value;
    },

    GetDefStreamNo: function (stmIdx, camCapData, vt) {
        switch (stmIdx) {
            case this.STREAM.STM_REC:
                return this.GetValueFromCapByVdoType(camCapData, vt, "defRecStreamNoList", false);
            case this.STREAM.STM_LIVE:
                return this.GetValueFromCapByVdoType(camCapData, vt, "defLiveStreamNoList", false);
            case this.STREAM.STM_MOBILE:
                return this.GetValueFromCapByVdoType(camCapData, vt, "defMobileStreamNoList", false);
        }
        return null;
    },

    GetDefAudio: function (camCapData) {
        return camCapData.defAudio;
    },

    GetDefChannel: function (camCapData) {
        return camCapData.defChanl;
    },

    // ---- Stream capabilities and stream numbers -------------------------------------------

    // The model's stream capability records: those of stmCapList, none when it has none.
    StmCapRecords: function (camCapData) {
        var list = camCapData ? camCapData.stmCapList : undefined;
        if (!Ext.isArray(list)) {
            return [];
        }
        var records = [];
        for (var i = 0; i < list.length; i++) {
            if (list[i] && typeof list[i] === "object") {
                records.push(list[i]);
            }
        }
        return records;
    },

    // Digit strings and the empty string: a numeric current channel matches every record.
    IsNumericChannel: function (channel) {
        return Ext.isNumber(Number(channel));
    },

    // The record of stmCapList for the TV standard, field of view and stream number of options
    // (each taken from curSel, stream 1, when options lacks it), curSel's channel, video mode
    // and mount type; the first record when none matches; the model's data itself when the model
    // has no records.
    GetStmCap: function (camCapData, options, curSel) {
        if (!camCapData) {
            return undefined;
        }
        options = options || {};
        var tvStandard = options.tvStandard !== undefined ? options.tvStandard : curSel.tvStd;
        var fov = options.fov !== undefined ? options.fov : curSel.fov;
        var stmNo;
        if (options.stmNo !== undefined) {
            stmNo = parseInt(options.stmNo, 10);
        } else {
            stmNo = camCapData.streamCnt > 0 ? 1 : 0;
        }
        var records = this.StmCapRecords(camCapData);
        if (records.length === 0) {
            return camCapData;
        }
        for (var i = 0; i < records.length; i++) {
            var record = records[i];
            if (record.tvStandard !== tvStandard || record.fov !== fov) {
                continue;
            }
            if (record.streamNo !== 0 && record.streamNo !== stmNo) {
                continue;
            }
            if (record.channel !== "" && record.channel !== curSel.channel) {
                continue;
            }
            if (record.videoMode !== curSel.videoMode) {
                continue;
            }
            if (record.mountTypeList !== undefined && !this.IsMntTypeExistInStmCap(record, curSel.mountType)) {
                continue;
            }
            return record;
        }
        return records[0];
    },

    IsMntTypeExistInStmCap: function (stmCap, mountType) {
        return Ext.isArray(stmCap.mountTypeList) && stmCap.mountTypeList.indexOf(parseInt(mountType, 10)) !== -1;
    },

    // The stream numbers of the records that offer the current video type, video mode, field of
    // view, TV standard and channel, each once, in text order.
    GetCurStmNoList: function (camCapData, curSel) {
        var numbers = [];
        var records = this.StmCapRecords(camCapData);
        var anyChannel = this.IsNumericChannel(curSel.channel);
        for (var i = 0; i < records.length; i++) {
            var record = records[i];
            if (this.GetDefReso(record, curSel.vdoType) === "" || record.videoMode !== curSel.videoMode ||
                record.fov !== curSel.fov || record.tvStandard !== curSel.tvStd) {
                continue;
            }
            if (!anyChannel && record.channel !== curSel.channel) {
                continue;
            }
            if (numbers.indexOf(record.streamNo) === -1) {
                numbers.push(record.streamNo);
            }
        }
        numbers.sort();
        return numbers;
    },

    HasAvailStm: function (camCapData, curSel) {
        return this.GetCurStmNoList(camCapData, curSel).length > 0;
    },

    // The current records' stream numbers; without them (or with stream 0, any stream) stream 1,
    // and for a model that sets its streams apart streams 1 and 2, with 3 when it has a mobile
    // stream.
    GetAvailStmNoList: function (camCapData, curSel) {
        var numbers = this.GetCurStmNoList(camCapData, curSel);
        if (numbers.length === 0 || numbers[0] === 0) {
            if (this.IsIndependent(camCapData, curSel)) {
                numbers = [1, 2];
                if (camCapData.hasMobileStream === true) {
                    numbers.push(3);
                }
            } else {
                numbers = [1];
            }
        }
        return numbers;
    },

    GetUsedStmNoList: function (curSel) {
        var numbers = [];
        for (var i = 0; i < curSel.stmConfigList.length; i++) {
            numbers.push(curSel.stmConfigList[i].stmNo);
        }
        return numbers;
    },

    FixStmNoIfNotExist: function (availList, stmNo) {
        var number = parseInt(stmNo, 10);
        if (availList.length > 0 && availList.indexOf(number) === -1) {
            number = availList[0];
        }
        return number;
    },

    // ---- Independence ----------------------------------------------------------------------
    // Only these five video types can be set apart per stream: H.264+ and H.265+ never are.

    IsCapIndependent: function (vdoType, mask) {
        var s = this.STRING;
        var bits = this.INDEP;
        return (vdoType == s.MJPEG && (mask & bits.MJPEG) !== 0) ||
            (vdoType == s.MPEG4 && (mask & bits.MPEG4) !== 0) ||
            (vdoType == s.H264 && (mask & bits.H264) !== 0) ||
            (vdoType == s.H265 && (mask & bits.H265) !== 0) ||
            (vdoType == s.MXPEG && (mask & bits.MXPEG) !== 0);
    },

    IsResoIndep: function (vdoType, camCapData) {
        return this.IsCapIndependent(vdoType, camCapData.resIndCap);
    },

    IsFpsIndep: function (vdoType, camCapData) {
        return this.IsCapIndependent(vdoType, camCapData.fpsIndCap);
    },

    IsBitrateCtrlIndep: function (vdoType, camCapData) {
        return this.IsCapIndependent(vdoType, camCapData.bitrateCtrlIndCap);
    },

    IsIndependent: function (camCapData, curSel) {
        return this.IsResoIndep(curSel.vdoType, camCapData) || this.IsFpsIndep(curSel.vdoType, camCapData) ||
            this.IsBitrateCtrlIndep(curSel.vdoType, camCapData);
    },

    // ---- Bit rates -------------------------------------------------------------------------

    // The rangeList of the description that covers reso and fps, from the first element for
    // vdoType that has one; a single description without resolutions covers every resolution.
    // The capability data's own array, not a copy; an empty array when nothing matches.
    GetBitrateList: function (bitrateList, reso, fps, vdoType) {
        if (Ext.isEmpty(bitrateList) || !Ext.isArray(bitrateList)) {
            return [];
        }
        for (var i = 0; i < bitrateList.length; i++) {
            var element = bitrateList[i];
            if (!element || element.vt !== vdoType || Ext.isEmpty(element.list) || !Ext.isArray(element.list)) {
                continue;
            }
            var descriptions = element.list;
            if (descriptions.length === 1 && descriptions[0] && Ext.isEmpty(descriptions[0].resoList)) {
                return Ext.isArray(descriptions[0].rangeList) ? descriptions[0].rangeList : [];
            }
            for (var j = 0; j < descriptions.length; j++) {
                var description = descriptions[j];
                if (!description || !Ext.isArray(description.resoList) || !Ext.isArray(description.fpsRange)) {
                    continue;
                }
                var covered = false;
                for (var k = 0; k < description.resoList.length; k++) {
                    if (description.resoList[k] == reso) {
                        covered = true;
                        break;
                    }
                }
                if (covered && parseInt(description.fpsRange[0], 10) <= fps && fps <= parseInt(description.fpsRange[1], 10)) {
                    return Ext.isArray(description.rangeList) ? description.rangeList : [];
                }
            }
        }
        return [];
    },

    IsRangeValid: function (rangeList, reso, bitrate, fps, vdoType) {
        var range = this.GetBitrateList(rangeList, reso, fps, vdoType);
        if (range.length === 0) {
            return false;
        }
        var value = Number(bitrate);
        return value >= Number(range[0]) && value <= Number(range[1]);
    },

    IsCbrBitrateValid: function (stmCap, reso, bitrate, fps, vdoType) {
        var values = this.GetBitrateList(stmCap.cbrBitrateList, reso, fps, vdoType);
        if (values.length > 0) {
            BORV.VTRY.Utils.ToIntArray(values);
            if (values.indexOf(bitrate) !== -1) {
                return true;
            }
        }
        return this.IsRangeValid(stmCap.cbrRangeList, reso, bitrate, fps, vdoType);
    },

    // The model's default for the type and resolution; else 1000 when it is offered; else the
    // offered value nearest to 1000 (the higher one of two as near); else the end of the range
    // nearer to 1000; else 1000.
    GetValidCbrBitrate: function (stmCap, reso, fps, vdoType) {
        var byDefault = this.GetDefCbrFromConf(stmCap, vdoType, reso);
        if (byDefault > 0) {
            return byDefault;
        }
        var wanted = this.BITRATE.SZV_DEFAULT_CBR;
        if (this.IsCbrBitrateValid(stmCap, reso, wanted, fps, vdoType)) {
            return wanted;
        }
        var values = this.GetBitrateList(stmCap.cbrBitrateList, reso, fps, vdoType);
        if (values.length > 0) {
            var last = values[values.length - 1];
            BORV.VTRY.Utils.ToIntArray(values);
            for (var i = 0; i < values.length; i++) {
                if (values[i] > wanted) {
                    if (i === 0) {
                        return values[i];
                    }
                    var lower = values[i - 1];
                    return wanted - lower < values[i] - wanted ? lower : values[i];
                }
            }
            return last;
        }
        var range = this.GetBitrateList(stmCap.cbrRangeList, reso, fps, vdoType);
        if (range.length > 0) {
            BORV.VTRY.Utils.ToIntArray(range);
            return wanted > range[1] ? range[1] : range[0];
        }
        return wanted;
    },

    GetValidAvgBitrate: function (stmCap, reso, fps, vdoType) {
        var byDefault = this.GetDefAvgBitFromConf(stmCap, vdoType, reso);
        if (byDefault > 0) {
            return byDefault;
        }
        var wanted = this.BITRATE.SZV_DEFAULT_CBR;
        if (this.IsRangeValid(stmCap.avgBitrateRangeList, reso, wanted, fps, vdoType)) {
            return wanted;
        }
        var range = this.GetBitrateList(stmCap.avgBitrateRangeList, reso, fps, vdoType);
        if (range.length > 0) {
            BORV.VTRY.Utils.ToIntArray(range);
            return wanted > range[1] ? range[1] : range[0];
        }
        return wanted;
    },

    // ---- Camera options --------------------------------------------------------------------

    GetVideoTypeList: function (videoMode, channel, camCapData) {
        var types = [];
        var list = camCapData.videoCapList;
        if (!Ext.isArray(list)) {
            return types;
        }
        for (var i = 0; i < list.length; i++) {
            if (list[i] && this.IsVdoTypeAvail(videoMode, channel, camCapData, list[i].vt)) {
                types.push(list[i].vt);
            }
        }
        return types;
    },

    IsVdoTypeAvail: function (videoMode, channel, camCapData, vdoType) {
        if (camCapData.cntChanl === 1 || camCapData.isONVIF === true) {
            return true;
        }
        var records = this.StmCapRecords(camCapData);
        var anyChannel = this.IsNumericChannel(channel);
        for (var i = 0; i < records.length; i++) {
            var record = records[i];
            if (record.videoMode !== videoMode || (!anyChannel && record.channel !== channel)) {
                continue;
            }
            if (this.GetDefReso(record, vdoType) !== "") {
                return true;
            }
        }
        return false;
    },

    HasAudCap: function (camCapData, audioType) {
        return (camCapData.AudioList & (1 << (audioType - 1))) !== 0;
    },

    IsSupportAudbyCH: function (audioChannelList, channel) {
        if (!Ext.isArray(audioChannelList)) {
            return false;
        }
        for (var i = 0; i < audioChannelList.length; i++) {
            if (audioChannelList[i] && audioChannelList[i].chanAud === channel) {
                return true;
            }
        }
        return false;
    },

    IsAdoAvail: function (curSel, camCapData) {
        var s = this.STRING;
        var withAudio = [s.MPEG4, s.H264, s.MXPEG, s.H265, s.H264_PLUS, s.H265_PLUS];
        return withAudio.indexOf(curSel.vdoType) !== -1 && !!camCapData.audioCap &&
            this.IsSupportAudbyCH(camCapData.AudioCHList, curSel.channel);
    },

    // Pairs [type, name] of the audio types the model offers, AAC first.
    GetAudioTypeList: function (curSel, camCapData) {
        var types = [];
        if (!this.IsAdoAvail(curSel, camCapData)) {
            return types;
        }
        var a = this.AUDIO;
        var order = [a.AAC, a.G726, a.G711, a.PCM, a.AMR, a.SAME_AS_CAM];
        for (var i = 0; i < order.length; i++) {
            if (this.HasAudCap(camCapData, order[i])) {
                types.push([order[i], this.STRING.AUDIO_TYPE[order[i]]]);
            }
        }
        return types;
    },

    // The entry of camMntTypeDispMode for the mount type; undefined when the model has none.
    GetMountTypeDisplay: function (camCapData, mountType) {
        var map = camCapData.camMntTypeDispMode;
        if (!map || typeof map !== "object") {
            return undefined;
        }
        return Object.prototype.hasOwnProperty.call(map, mountType) ? map[mountType] : undefined;
    },

    // Whether the mount type's display entry (when there is one) shows the name (a channel or a
    // field of view).
    IsShownForMountType: function (display, name) {
        if (display === undefined) {
            return true;
        }
        return display !== null && typeof display === "object" && Object.prototype.hasOwnProperty.call(display, name);
    },

    // The channels of the records of the current video mode and TV standard that the mount type
    // shows, as ChanlList entries, each channel once. A numeric current channel stands for the
    // first record's channel as its own text.
    GetAvailChannelListByVideoMode: function (curSel, camCapData) {
        var channels = [];
        var records = this.StmCapRecords(camCapData);
        var display = this.GetMountTypeDisplay(camCapData, curSel.mountType);
        var numeric = this.IsNumericChannel(curSel.channel);
        var first = true;
        for (var i = 0; i < records.length; i++) {
            var record = records[i];
            if (record.videoMode !== curSel.videoMode || record.tvStandard !== curSel.tvStd) {
                continue;
            }
            if (!this.IsShownForMountType(display, record.channel)) {
                continue;
            }
            if (numeric && first) {
                channels.push(curSel.channel);
            } else {
                var entry = this.GetChannelInList(camCapData.ChanlList, record.channel);
                if (!this.CheckChannelValueExist(channels, entry)) {
                    channels.push(entry);
                }
            }
            first = false;
        }
        return channels;
    },

    // The fields of view of the records that offer the current video type, channel and TV
    // standard and that the mount type shows, each once, in the order of fovList.
    GetAvailFovList: function (curSel, camCapData) {
        var fovs = [];
        var records = this.StmCapRecords(camCapData);
        var display = this.GetMountTypeDisplay(camCapData, curSel.mountType);
        var anyChannel = this.IsNumericChannel(curSel.channel);
        for (var i = 0; i < records.length; i++) {
            var record = records[i];
            if (typeof record.fov !== "string" || record.fov === "" ||
                this.GetDefReso(record, curSel.vdoType) === "" || record.tvStandard !== curSel.tvStd) {
                continue;
            }
            if (!anyChannel && record.channel !== curSel.channel) {
                continue;
            }
            if (fovs.indexOf(record.fov) !== -1 || !this.IsShownForMountType(display, record.fov)) {
                continue;
            }
            fovs.push(record.fov);
        }
        var order = [];
        if (Ext.isArray(camCapData.fovList)) {
            for (var j = 0; j < camCapData.fovList.length; j++) {
                var named = camCapData.fovList[j];
                order.push(Ext.isArray(named) ? named[0] : undefined);
            }
        }
        fovs.sort(function (a, b) {
            return order.indexOf(a) > order.indexOf(b) ? 1 : -1;
        });
        return fovs;
    },

    GetChannelInList: function (channelList, channel) {
        if (Ext.isArray(channelList)) {
            for (var i = 0; i < channelList.length; i++) {
                if (channelList[i] && channelList[i].channel === channel) {
                    return channelList[i];
                }
            }
        }
        return {};
    },

    // Entries are compared by their channel members; a plain text or an empty object has none.
    CheckChannelValueExist: function (channelList, value) {
        var channel = value !== null && typeof value === "object" ? value.channel : undefined;
        for (var i = 0; i < channelList.length; i++) {
            var entry = channelList[i];
            var other = entry !== null && typeof entry === "object" ? entry.channel : undefined;
            if (other === channel) {
                return true;
            }
        }
        return false;
    },

    // ---- Defaults the current choice does not allow ----------------------------------------

    FixDefVideoModeIfNotExist: function (list, def) {
        if (Ext.isEmpty(list) || !Ext.isArray(list)) {
            return "";
        }
        return list.indexOf(def) === -1 ? list[0] : def;
    },

    FixDefChannelIfNotExist: function (channelList, def) {
        if (channelList.length === 0 || this.CheckChannelValueExist(channelList, {channel: def})) {
            return def;
        }
        var first = channelList[0];
        var firstChannel = first !== null && typeof first === "object" ? first.channel : undefined;
        return Ext.isEmpty(firstChannel) ? def : firstChannel;
    },

    FixDefFovNoIfNotExist: function (fovList, def) {
        if (fovList.length === 0) {
            return "";
        }
        return fovList.indexOf(def) === -1 ? fovList[0] : def;
    },

    // ---- Validity --------------------------------------------------------------------------

    GetResoIndex: function (resoList, reso) {
        if (!Ext.isArray(resoList) || reso === undefined) {
            return -1;
        }
        for (var i = 0; i < resoList.length; i++) {
            if (resoList[i] && resoList[i].reso === reso) {
                return i;
            }
        }
        return -1;
    },

    GetFpsIndex: function (fpsList, fps) {
        if (!Ext.isArray(fpsList)) {
            return -1;
        }
        var wanted = parseInt(fps, 10);
        for (var i = 0; i < fpsList.length; i++) {
            if (fpsList[i] && parseInt(fpsList[i].fps, 10) === wanted) {
                return i;
            }
        }
        return -1;
    },

    IsResoValid: function (resoList, reso) {
        return resoList.length === 0 || this.GetResoIndex(resoList, reso) !== -1;
    },

    IsFpsValid: function (fpsList, fps) {
        return fpsList.length === 0 || this.GetFpsIndex(fpsList, fps) !== -1;
    },

    IsBitrateCtrlValid: function (bitrateCtrlList, bitrateCtrl) {
        return bitrateCtrlList.length === 0 || bitrateCtrlList.indexOf(bitrateCtrl) !== -1;
    },

    // ---- The rule language's helpers -------------------------------------------------------

    // The current values by stream number; a later configuration of a number replaces an
    // earlier one.
    GetStmCurMap: function (curSel) {
        var map = {};
        for (var i = 0; i < curSel.stmConfigList.length; i++) {
            var conf = curSel.stmConfigList[i];
            map[conf.stmNo] = {
                reso: conf.reso,
                fps: Number(conf.fps),
                bitrateCtrl: conf.bitrateCtrl,
                vbr: Number(conf.vbr),
                cbr: Number(conf.cbr),
                avgBitrate: Number(conf.avgBitrate)
            };
        }
        return map;
    },

    // Every occurrence of target replaced by value, in one pass: a value that holds the target
    // does not make the replacement start again.
    StringReplaceAll: function (input, target, value) {
        if (typeof input !== "string" || typeof target !== "string" || target === "") {
            return input;
        }
        return input.split(target).join(value);
    },

    // The resolution names of the list, in list order, replaced by their indices; "4CIF" is
    // replaced before "CIF" so that each becomes its own index.
    ReplaceAllResoInRule: function (rule, resoList) {
        if (!Ext.isArray(resoList)) {
            return rule;
        }
        for (var i = 0; i < resoList.length; i++) {
            var name = resoList[i] ? resoList[i].reso : undefined;
            if (typeof name !== "string" || name === "" || rule.indexOf(name) === -1) {
                continue;
            }
            if (name === "CIF" && rule.indexOf("4CIF") !== -1) {
                rule = this.Replace4CIF(rule, resoList);
            }
            rule = this.StringReplaceAll(rule, name, String(i));
        }
        return rule;
    },

    Replace4CIF: function (rule, resoList) {
        var index = this.GetResoIndex(resoList, "4CIF");
        if (index === -1) {
            return rule;
        }
        return this.StringReplaceAll(rule, "4CIF", String(index));
    }
});
