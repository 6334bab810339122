# A cartridge talon's head: the centre's requisites (lbHeader), a block the talon's
# builder lets grow with its text, and the captions the talon's language sets.
Page rptTalonCart Width=419.5 Height=297.5 Orientation=2 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbHeader Left=13.5 Top=13.5 Width=392 Height=30 Caption="Реквизиты организации"
Label lbTitle(0) Left=13.5 Top=44 Width=392 Height=14 Caption="" Visible=False
Label lbTitle(1) Left=13.5 Top=58 Width=392 Height=14 Caption="" Visible=False
Label lbReportF(1) Left=13.5 Top=72 Width=30 Height=14 Caption="" Visible=False
Label lbRem(0) Left=13.5 Top=200 Width=392 Height=14 Caption="" Visible=False
Label lbRem(2) Left=13.5 Top=214 Width=392 Height=14 Caption="" Visible=False
Label lbRem(3) Left=13.5 Top=228 Width=392 Height=14 Caption="" Visible=False
Label lbRem(4) Left=13.5 Top=242 Width=392 Height=14 Caption="" Visible=False
Label lbData1(0) Left=13.5 Top=90 Width=30 Height=14 Caption=" " Visible=False
Frame fmFooter Left=13.5 Top=270 Width=392 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=190 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=200 Top=2 Width=190 Height=14 Caption="Pages" Alignment=1
End
