// The constraint-rule language of camera models. A rule is a pair of texts, a constraint (a
// condition on the streams' current values) and an execution (actions that restrict one stream's
// options while the constraint holds). Keywords such as stream_1.fps.cur stand for the streams'
// current values and are replaced by numbers here; the replaced texts are then handed to the
// engine's rule check (CompileRuleText), which accepts only numbers, true and false,
// parentheses, comparison, arithmetic and logical operators, and in an action the option under
// test (reso, fps, cbr). Any other text ends the query as a script error.

Ext.namespace("BORV.VTRY.DP.Rule");
Ext.apply(BORV.VTRY.DP.Rule, {
    UTILS: BORV.VTRY.DP.Utils,
    BITRATE: BORV.VTRY.App.Camera.Def.BitrateCtrl,

    // The longest rule text taken: the rule check's limit. Splitting a text into terms costs its
    // length times the number of terms.
    MAX_RULE_LENGTH: 2048,

    // One term (an optional "(", everything up to the first ")" and that ")"), the logical
    // operator after it, and the rest of the text.
    confRuleRegExp: /\s*(\(?[^\)]*\)?)\s*(&&|\|\|)?\s*(.*)/,

    // The terms of a rule text with the operator that follows each ("" after the last).
    SplitTerms: function (text) {
        var terms = [];
        var rest = typeof text === "string" ? text : "";
        while (rest !== "") {
            var match = this.confRuleRegExp.exec(rest);
            if (!match || (match[1] === "" && match[2] === undefined && match[3] === "")) {
                break;
            }
            terms.push({term: match[1], op: match[2] === undefined ? "" : match[2]});
            // A rest that does not shrink (text after a line break) is left out.
            if (match[3].length >= rest.length) {
                break;
            }
            rest = match[3];
        }
        return terms;
    },

    StreamCount: function (camCapData) {
        var count = parseInt(camCapData.streamCnt, 10);
        return count > 0 ? count : 0;
    },

    StmCapOf: function (camCapData, stmNo, curSel) {
        return this.UTILS.GetStmCap(camCapData, {stmNo: stmNo}, curSel);
    },

    ResoListOf: function (camCapData, stmNo, curSel) {
        return this.UTILS.GetResoListByStmCap(this.StmCapOf(camCapData, stmNo, curSel), curSel.vdoType);
    },

    ReplaceKeywordInRule: function (camCapData, ruleInfo, curStmNo, modifiedRule, curSel) {
        var texts = [ruleInfo.constraint, ruleInfo.execution];
        for (var i = 0; i < texts.length; i++) {
            if (typeof texts[i] === "string" && texts[i].length > this.MAX_RULE_LENGTH) {
                throw new Error("Rule text longer than " + this.MAX_RULE_LENGTH + " characters: " +
                                texts[i].substring(0, 64) + "...");
            }
        }
        var stmCurInfoMap = this.UTILS.GetStmCurMap(curSel);
        if (modifiedRule) {
            modifiedRule.constraint =
                this.ReplaceKeywordInConstraintRule(camCapData, stmCurInfoMap, ruleInfo.constraint, curSel);
            modifiedRule.execution =
                this.ReplaceKeywordInExecutionRule(camCapData, stmCurInfoMap, curStmNo, ruleInfo.execution, curSel);
        }
    },

    // In each term, for each stream N, the first of the keys stream_N.reso.cur, .fps.cur,
    // .cbr.cur, .vbr.cur, .cost.cur and .cost.base that the term holds is replaced; a term about
    // a stream that is not configured (or not in that bit-rate control) becomes "(false)".
    ReplaceKeywordInConstraintRule: function (camCapData, stmCurInfoMap, constraintRule, curSel) {
        var utils = this.UTILS;
        var terms = this.SplitTerms(constraintRule);
        var count = this.StreamCount(camCapData);
        var result = "";
        for (var t = 0; t < terms.length; t++) {
            var term = terms[t].term;
            for (var n = 1; n <= count; n++) {
                var prefix = "stream_" + n + ".";
                var cur = Object.prototype.hasOwnProperty.call(stmCurInfoMap, n) ? stmCurInfoMap[n] : undefined;
                var key;
                if (term.indexOf(key = prefix + "reso.cur") !== -1) {
                    if (cur === undefined) {
                        term = "(false)";
                    } else {
                        var resoList = this.ResoListOf(camCapData, n, curSel);
                        term = utils.ReplaceAllResoInRule(term, resoList);
                        term = utils.StringReplaceAll(term, key, String(utils.GetResoIndex(resoList, cur.reso)));
                    }
                } else if (term.indexOf(key = prefix + "fps.cur") !== -1) {
                    term = cur === undefined ? "(false)" : utils.StringReplaceAll(term, key, String(cur.fps));
                } else if (term.indexOf(key = prefix + "cbr.cur") !== -1) {
                    term = cur === undefined || cur.bitrateCtrl !== this.BITRATE.CBR ? "(false)"
                        : utils.StringReplaceAll(term, key, String(cur.cbr));
                } else if (term.indexOf(key = prefix + "vbr.cur") !== -1) {
                    term = cur === undefined || cur.bitrateCtrl !== this.BITRATE.VBR ? "(false)"
                        : utils.StringReplaceAll(term, key, String(cur.vbr));
                } else {
                    term = this.ReplaceCost(term, prefix, cur);
                }
            }
            result += term + terms[t].op;
        }
        return result;
    },

    // stream_N.cost.cur and stream_N.cost.base, the same in both kinds of rule.
    ReplaceCost: function (term, prefix, cur) {
        var utils = this.UTILS;
        var key = prefix + "cost.cur";
        if (term.indexOf(key) !== -1) {
            var cost = cur === undefined ? 0 : this.GetStreamCost(cur.reso, parseInt(cur.fps, 10));
            return utils.StringReplaceAll(term, key, String(cost));
        }
        key = prefix + "cost.base";
        if (term.indexOf(key) !== -1) {
            var base = cur === undefined ? 1 : this.GetStreamCost(cur.reso, 1);
            return utils.StringReplaceAll(term, key, String(base));
        }
        return term;
    },

    // In each term, for each stream N, the first that applies: a term about resolutions gets the
    // rule stream's resolution names as indices and stream_N.reso.cur as the index of N's
    // resolution in that list (its last index when absent); stream_N.fps.cur, stream_N.fps.max and
    // the costs are replaced. A term about a stream that is not configured is dropped; the terms
    // left are joined with the operators written after the terms before them. Nothing left gives
    // "(true)".
    ReplaceKeywordInExecutionRule: function (camCapData, stmCurInfoMap, curStmNo, executionRule, curSel) {
        var utils = this.UTILS;
        var terms = this.SplitTerms(executionRule);
        var count = this.StreamCount(camCapData);
        var ownResoList = this.ResoListOf(camCapData, curStmNo, curSel);
        var result = "";
        for (var t = 0; t < terms.length; t++) {
            var term = terms[t].term;
            for (var n = 1; n <= count && term !== ""; n++) {
                var prefix = "stream_" + n + ".";
                var cur = Object.prototype.hasOwnProperty.call(stmCurInfoMap, n) ? stmCurInfoMap[n] : undefined;
                var key;
                if (term.indexOf("reso") !== -1) {
                    term = utils.ReplaceAllResoInRule(term, ownResoList);
                    key = prefix + "reso.cur";
                    if (term.indexOf(key) !== -1) {
                        if (cur === undefined) {
                            term = "";
                        } else {
                            var index = utils.GetResoIndex(ownResoList, cur.reso);
                            if (index === -1) {
                                index = Ext.isArray(ownResoList) ? ownResoList.length - 1 : -1;
                            }
                            term = utils.StringReplaceAll(term, key, String(index));
                        }
                    }
                } else if (term.indexOf(key = prefix + "fps.cur") !== -1) {
                    term = cur === undefined ? "" : utils.StringReplaceAll(term, key, String(cur.fps));
                } else if (term.indexOf(key = prefix + "fps.max") !== -1) {
                    if (cur === undefined) {
                        term = "";
                    } else {
                        var fpsList = utils.GetFpsListByStmCap(this.StmCapOf(camCapData, n, curSel), curSel.vdoType, cur.reso);
                        // Without a frame-rate list the key stays, and the rule check refuses it.
                        if (Ext.isArray(fpsList) && fpsList.length > 0 && fpsList[fpsList.length - 1]) {
                            term = utils.StringReplaceAll(term, key, String(fpsList[fpsList.length - 1].fps));
                        }
                    }
                } else {
                    term = this.ReplaceCost(term, prefix, cur);
                }
            }
            if (term !== "") {
                if (result !== "" && t > 0) {
                    result += terms[t - 1].op;
                }
                result += term;
            }
        }
        return result === "" ? "(true)" : result;
    },

    // Whether the replaced constraint holds. A text the rule check refuses throws.
    IsMeetConstraint: function (constraintRule) {
        return CompileRuleText(constraintRule, false)() ? true : false;
    },

    // Width and height rounded up to multiples of 16, times the frame rate; 0 for a name that is
    // not "<width>x<height>".
    GetStreamCost: function (strReso, fps) {
        var parts = String(strReso).split("x");
        if (parts.length !== 2) {
            return 0;
        }
        var width = parseInt(parts[0], 10);
        var height = parseInt(parts[1], 10);
        width = Math.ceil(width / 16) * 16;
        height = Math.ceil(height / 16) * 16;
        return width * height * fps;
    }
});
