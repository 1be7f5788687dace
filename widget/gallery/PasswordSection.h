#pragma once
// The gallery's page of password fields: a new password checked against every rule of the
// server (kept, and broken with the message listing the rules), and a confirmation that does not
// repeat its password.

class QWidget;

QWidget *PasswordSection(QWidget *parent);
