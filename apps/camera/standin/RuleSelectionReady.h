#pragma once
// STAND-IN: whether the camera rule engine holds a selection the Select commands may read. The
// rule engine's issue replaces this file with DpCameraSelector::IsCurSelectionReady() at the one
// call site (AbstractCamEditCmd::CheckRuleEngine); until then no editor has a rule engine, so
// the call is never reached with a selector. GUI thread only.

class DpCameraSelector;

bool IsRuleSelectionReady(DpCameraSelector *selector);
