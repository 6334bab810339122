#pragma once
// Empties a database-bound combo box: no code, no text, its list closed.
class myComboBox;

void ClearCombo(myComboBox* combo);
