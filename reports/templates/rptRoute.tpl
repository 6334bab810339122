# The route sheet of a staff task (56): one numbered row per point with its client,
# address, time and remark. Places in twips.
Page rptRoute Width=11910 Height=16470 Orientation=1 Caption="Лист 1" Tag="1" ScaleMode=1
Defaults FontName="Liberation Sans" FontSize=9
Label lbHeader(0) Left=450 Top=180 Width=10695 Height=540 Caption="Маршрутный лист" FontSize=14 FontBold=True Alignment=2
Frame fmHeader Left=495 Top=720 Width=10710 Height=555
  Label lbReportF(20) Left=0 Top=180 Width=450 Height=360 Caption="№" BorderStyle=1 Alignment=2
  Label lbReportF(21) Left=440 Top=180 Width=2810 Height=360 Caption="Клиент" BorderStyle=1 Alignment=2
  Label lbReportF(22) Left=3235 Top=180 Width=3410 Height=360 Caption="Адрес" BorderStyle=1 Alignment=2
  Label lbReportF(0) Left=6630 Top=180 Width=900 Height=360 Caption="Время" BorderStyle=1 Alignment=2
  Label lbReportF(1) Left=7515 Top=180 Width=3150 Height=360 Caption="Примечание" BorderStyle=1 Alignment=2
End
Label lbData1(0) Left=495 Top=1260 Width=450 Height=285 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=930 Top=1260 Width=2815 Height=285 Caption=" " BorderStyle=1
Label lbData3(0) Left=3730 Top=1260 Width=3415 Height=285 Caption=" " BorderStyle=1
Label lbData4(0) Left=7130 Top=1260 Width=905 Height=285 Caption=" " BorderStyle=1 Alignment=2
Label lbData5(0) Left=8020 Top=1260 Width=3150 Height=285 Caption=" " BorderStyle=1
Frame fmFooter Left=1230 Top=15360 Width=9930 Height=600
  Label lbFooterF(0) Left=0 Top=120 Width=4500 Height=315 Caption="Print time"
  Label lbFooterF(1) Left=5400 Top=120 Width=4500 Height=315 Caption="Pages" Alignment=1
End
