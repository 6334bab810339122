# A cartridge talon's head: the centre's requisites (lbHeader), a block the talon's
# builder lets grow with its text.
Page rptTalonCart Width=419.5 Height=297.5 Orientation=2 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbHeader Left=13.5 Top=13.5 Width=392 Height=30 Caption="Реквизиты организации"
